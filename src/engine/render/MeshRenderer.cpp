/*
 * Keeps a renderer joined to the current runtime's RenderWorld while it is enabled and tells that
 * world when its shape changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.Field("mesh", &MeshRenderer::mesh_)
        .Field("model", &MeshRenderer::model_)
        .Field("material", &MeshRenderer::material)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("receiveShadow", &MeshRenderer::receiveShadow);
}

void MeshRenderer::SetMesh(PrimitiveType shape) {
    // Setting the same shape again stops here, so the world hears only of real changes.
    if (shape == mesh_) return;
    mesh_ = shape;
    if (world_) world_->ShapeChanged(*this);
}

void MeshRenderer::SetModel(const Model* m) {
    if (m == model_) return;
    model_ = m;
    if (world_) world_->ShapeChanged(*this);
}

void MeshRenderer::OnEnable() {
    if (world_) return;
    world_ = &Runtime::Current().Get<RenderWorld>();
    world_->AddRenderer(*this);
}

void MeshRenderer::OnDisable() {
    if (world_) world_->RemoveRenderer(*this);
    world_ = nullptr;
}

// The world's drawing holds raw pointers to its renderers; after an earlier OnDisable this does
// nothing.
MeshRenderer::~MeshRenderer() { OnDisable(); }

}  // namespace engine
