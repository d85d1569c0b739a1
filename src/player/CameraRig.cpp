#include "player/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"

ENGINE_REGISTER_COMPONENT(CameraRig, "CameraRig") {
    type.Field("target", &CameraRig::target)
        .Field("smoothTime", &CameraRig::smoothTime)
        .Field("clearDistance", &CameraRig::clearDistance)
        .Field("clearMargin", &CameraRig::clearMargin)
        .Field("maxElevation", &CameraRig::maxElevation)
        .Field("pullBack", &CameraRig::pullBack);
}

namespace {
// The stack's top in the rig's parent space (the follower's: the road under the rider).
float StackTop(const engine::Transform& rig, const engine::Transform& target) {
    const engine::Transform* parent = rig.Parent();
    return parent ? parent->InverseTransformPoint(target.Position()).y : target.Position().y;
}
}  // namespace

void CameraRig::Start() {
    // The camera hangs from the rig where the template put it: that is the view of a one-cube stack.
    if (transform().ChildCount() > 0) rest_ = transform().GetChild(0)->LocalPosition();
    restElevation_ = std::atan2(rest_.y, std::max(-rest_.z, 1e-3f)) * engine::Mathf::Rad2Deg;
    started_ = true;
    Snap();
}

void CameraRig::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (target) {
        const float goal = StackTop(transform(), *target);
        if (snap_ || smoothTime <= 0)
            height_ = goal;
        else
            height_ += (goal - height_) * (1 - std::exp(-dt / smoothTime));
    }
    snap_ = false;
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        shakeTime_ += dt;
    }
    Place();
}

void CameraRig::Snap() {
    snap_ = true;
    if (target) height_ = StackTop(transform(), *target);
    if (started_) Place();
}

void CameraRig::Shake(float duration, float amplitude) {
    shakeDuration_ = shakeLeft_ = std::max(duration, 0.0f);
    shakeAmplitude_ = amplitude;
    shakeTime_ = 0;
}

float CameraRig::TiltFor(float height) const {
    const float needed =
        std::atan(std::max(height, 0.0f) / std::max(clearDistance, 0.1f)) * engine::Mathf::Rad2Deg + clearMargin;
    return std::clamp(needed, restElevation_, std::max(maxElevation, restElevation_)) - restElevation_;
}

void CameraRig::Place() {
    const engine::Quaternion tilt = engine::Quaternion::Euler(TiltFor(height_), 0, 0);
    // Moving the pivot back along the boom lengthens it: the camera keeps its local place.
    const float longer = pullBack * std::max(0.0f, height_ - 1);
    engine::Vector3 p = engine::Vector3{0, height_, 0} + tilt * rest_ * longer;
    if (shakeLeft_ > 0 && shakeDuration_ > 0) {
        // A fixed wobble, fading out: the same every time, and no draw on the game's random numbers.
        const float fade = shakeLeft_ / shakeDuration_;
        const float a = shakeAmplitude_ * fade * (1 + longer);
        const float w = 2 * engine::Mathf::PI * shakeTime_;
        p += tilt * engine::Vector3{std::sin(w * 29) * a, std::sin(w * 23 + 1.3f) * a * 0.7f, 0};
    }
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(tilt);
}
