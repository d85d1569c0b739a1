#pragma once
// Draws its object with a primitive or a model and a material: the cubes, the road, the rider,
// coins and props. Renderers with the same shape and material are drawn together in one call.
#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"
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
    PrimitiveType mesh = PrimitiveType::Cube;
    /// A model made of primitives; overrides `mesh`. Parts without a material of their own use
    /// `material`.
    const Model* model = nullptr;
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
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
