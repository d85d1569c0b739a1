#pragma once
// Draws its object with a primitive or a model and a material: the cubes, the road, the rider,
// coins and props. Renderers with the same shape and material are drawn together in one call.
#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class RenderWorld;

class MeshRenderer : public Behaviour {
    ENGINE_TYPE(MeshRenderer);

public:
    /// The material the object is drawn with; absent draws plain white, lit.
    const Material* GetMaterial() const { return material; }
    /// Re-skins the object (the shop's cube choice changes the cubes this way).
    void SetMaterial(const Material* m) { material = m; }

    /// Shape when no model is set.
    PrimitiveType GetMesh() const { return mesh_; }
    void SetMesh(PrimitiveType shape);
    /// A model made of primitives; overrides the mesh. Parts without a material of their own use
    /// `material`.
    const Model* GetModel() const { return model_; }
    void SetModel(const Model* m);

    const Material* material = nullptr;
    /// A soft dark blob on the ground below the object (the rider and the cubes).
    bool castShadow = false;
    /// Whether blobs of other objects may lie on this one (the road; not the sky dome).
    bool receiveShadow = true;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    friend class RenderWorld;
    friend class RenderGrid;
    // Set through SetMesh and SetModel, so that the drawing hears of a new shape and files the
    // renderer again by its new size.
    PrimitiveType mesh_ = PrimitiveType::Cube;
    const Model* model_ = nullptr;
    RenderWorld* world_ = nullptr;
    // Where the world keeps it while it is in: its place in the list of renderers, and in the
    // drawing's grid its square (-1: none yet), its neighbours there, its reach as filed, and its
    // place in the queue of those to file again (-1: not queued).
    int listIndex_ = -1;
    int cell_ = -1;
    MeshRenderer* cellPrev_ = nullptr;
    MeshRenderer* cellNext_ = nullptr;
    Vector3 reachMin_, reachMax_;
    int queued_ = -1;
};

}  // namespace engine
