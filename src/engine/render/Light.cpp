/*
 * Gives the direction the light travels and keeps the light in the RenderWorld's list from
 * OnEnable until OnDisable or destruction; a set world_ marks it as already listed.
 */
#include "engine/render/Light.h"

#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, "Light") { type.Field("color", &Light::color).Field("intensity", &Light::intensity); }

Vector3 Light::Direction() const { return transform().Forward().Normalized(); }

void Light::OnEnable() {
    if (world_) return;
    world_ = &Runtime::Current().Get<RenderWorld>();
    world_->Join(world_->lights_, this);
}

void Light::OnDisable() {
    if (world_) world_->Leave(world_->lights_, this);
    world_ = nullptr;
}

Light::~Light() { OnDisable(); }

}  // namespace engine
