/*
 * Converts between world points and screen pixels for a perspective view, and keeps the camera in
 * the RenderWorld's list while it is enabled, which is the list main() searches. The two point
 * conversions work from the field of view and the object's position and rotation rather than from
 * the matrices, and they must stay inverses of each other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, "Camera") {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("renderPostProcessing", &Camera::renderPostProcessing);
}

Camera* Camera::main() {
    Runtime* rt = Runtime::TryCurrent();
    RenderWorld* world = rt ? rt->Find<RenderWorld>() : nullptr;
    if (!world) return nullptr;
    for (Camera* c : world->Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::Aspect() const {
    const Runtime& rt = Runtime::Current();
    // A screen without height counts as square instead of dividing by zero.
    return rt.ScreenHeight() > 0 ? static_cast<float>(rt.ScreenWidth()) / rt.ScreenHeight() : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return Matrix4x4::TRS(transform().Position(), transform().Rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Runtime& rt = Runtime::Current();
    Vector3 view = Quaternion::Inverse(transform().Rotation()) * (world - transform().Position());
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Points on the camera plane have no projection; keep them finite.
    float depth = std::fabs(view.z) > 1e-6f ? view.z : 1e-6f;
    // At 60 degrees t is tan(30) = 0.577, so a point 10 ahead and 5.77 up gets ndcY = 1, the top
    // edge of the screen.
    float ndcX = view.x / (depth * t * Aspect());
    float ndcY = view.y / (depth * t);
    // The unclamped depth is returned, so callers can tell a point behind the camera, whose x and
    // y come out mirrored, by its negative z.
    return {(ndcX + 1) * 0.5f * rt.ScreenWidth(), (ndcY + 1) * 0.5f * rt.ScreenHeight(), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Runtime& rt = Runtime::Current();
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float ndcX = rt.ScreenWidth() > 0 ? screen.x / rt.ScreenWidth() * 2 - 1 : 0;
    float ndcY = rt.ScreenHeight() > 0 ? screen.y / rt.ScreenHeight() * 2 - 1 : 0;
    Vector3 view{ndcX * screen.z * t * Aspect(), ndcY * screen.z * t, screen.z};
    return transform().Position() + transform().Rotation() * view;
}

void Camera::OnEnable() {
    // A set world_ means already listed, so a repeated call does not join twice.
    if (world_) return;
    world_ = &Runtime::Current().Get<RenderWorld>();
    world_->Join(world_->cameras_, this);
}

void Camera::OnDisable() {
    if (world_) world_->Leave(world_->cameras_, this);
    world_ = nullptr;
}

// Leaves the list even when the camera is destroyed while enabled, so no dangling pointer stays
// there.
Camera::~Camera() { OnDisable(); }

}  // namespace engine
