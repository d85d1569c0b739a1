#include "engine/render/MeshRenderer.h"

#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("material", &MeshRenderer::material)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("receiveShadow", &MeshRenderer::receiveShadow);
}

void MeshRenderer::OnEnable() {
    if (world_) return;
    world_ = &Runtime::Current().Get<RenderWorld>();
    world_->Join(world_->renderers_, this);
}

void MeshRenderer::OnDisable() {
    if (world_) world_->LeaveUnordered(world_->renderers_, this);
    world_ = nullptr;
}

MeshRenderer::~MeshRenderer() { OnDisable(); }

}  // namespace engine
