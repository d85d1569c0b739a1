/*
 * Judges whether a point is too far away to matter: See takes a snapshot of the eye, the sight
 * distance and the box around the moving colliders, and Out answers from that snapshot alone until
 * See runs again.
 */
#include "engine/Reach.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

void Reach::See() {
    *this = {};
    Camera* camera = Camera::main();
    Runtime* rt = Runtime::TryCurrent();
    if (!camera || !rt) return;
    // What the renderer draws: inside the far plane, and with fog on, no farther than its end.
    float sight = camera->farClipPlane;
    if (const Scene* scene = rt->ActiveScene()) {
        const RenderSettings& s = scene->Settings();
        if (s.fog && s.fogEnd > s.fogStart) sight = std::min(sight, s.fogEnd);
    }
    known_ = true;
    eye_ = camera->transform().Position();
    sight_ = sight + kMargin;
    if (PhysicsWorld* physics = rt->Find<PhysicsWorld>()) touching_ = physics->MovingBounds(moving_);
}

bool Reach::Out(const Transform& t) const { return known_ && Out(t.Position()); }

bool Reach::Out(const Vector3& p) const {
    if (!known_) return false;
    if ((p - eye_).SqrMagnitude() <= sight_ * sight_) return false;
    if (!touching_) return true;
    const Vector3 lo = moving_.Min(), hi = moving_.Max();
    // Squared distance from the point to the box; an axis on which the point lies within the box
    // adds 0. A point 40 past one face gives 1600, above 32 * 32 = 1024.
    float d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const float d = std::max({lo[k] - p[k], 0.0f, p[k] - hi[k]});
        d2 += d * d;
    }
    return d2 > kMargin * kMargin;
}

}  // namespace engine
