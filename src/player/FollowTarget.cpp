/*
 * Each update copies the target's local position; without a target the object stays put.
 */
#include "player/FollowTarget.h"

ENGINE_REGISTER_COMPONENT(FollowTarget, "FollowTarget") { type.Field("target", &FollowTarget::target); }

void FollowTarget::Update() {
    if (target) transform().SetLocalPosition(target->LocalPosition());
}
