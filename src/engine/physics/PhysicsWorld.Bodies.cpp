// Moving the rigid bodies: gravity and pushes, then landing on solid colliders. A body is moved
// in slices no longer than half its thinnest part, so a cube at the game's speeds never passes
// through the road, and after each slice it is pushed out of whatever solid it entered along the
// shortest way. Friction on the contact slows a sliding cube until it rests.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Bodies rest this deep in what holds them up, so that a resting contact stays a contact from one
// step to the next instead of flickering.
constexpr float kSlop = 0.005f;
constexpr float kFriction = 0.6f;
constexpr int kMaxSlices = 16;
// A contact whose push points this much upward holds the body up.
constexpr float kSupport = 0.7f;
}  // namespace

void PhysicsWorld::MoveBodies(float dt) {
    dynamic_.clear();
    for (Rigidbody* b : bodies_) {
        b->grounded_ = false;
        if (!b->isKinematic)
            dynamic_.push_back(b);
        else
            b->force_ = b->acceleration_ = b->impulse_ = b->velocityChange_ = Vector3{};
    }
    if (dynamic_.empty()) return;
    // Lowest first, so that a pile of cubes settles from the road up.
    std::sort(dynamic_.begin(), dynamic_.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return a->transform().Position().y < b->transform().Position().y;
    });

    for (Rigidbody* b : dynamic_) Integrate(*b, dt);
    for (Rigidbody* b : dynamic_) {
        Vector3 move = b->velocity_ * dt;
        float thinnest = 0;
        for (int id : b->solids_) {
            float t = proxies_[static_cast<size_t>(id)].shape.Thickness();
            thinnest = thinnest == 0 ? t : std::min(thinnest, t);
        }
        if (b->solids_.empty()) {
            Advance(*b, move);
            continue;
        }
        float slice = std::max(0.5f * thinnest, 1e-3f);
        int slices = std::clamp(static_cast<int>(std::ceil(move.Magnitude() / slice)), 1, kMaxSlices);
        for (int s = 0; s < slices; ++s) {
            Advance(*b, move / static_cast<float>(slices));
            Resolve(*b);
        }
        for (int id : b->solids_) grid_.Place(id, proxies_[static_cast<size_t>(id)].shape.bounds, false);
    }

    // Everything a body carries moved with it.
    for (int id : moving_) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!p.collider || !p.body || p.body->isKinematic) continue;
        p.shape = p.collider->WorldShapeNow();
        grid_.Place(id, p.shape.bounds, false);
    }
}

void PhysicsWorld::Integrate(Rigidbody& b, float dt) {
    const float w = b.InverseMass();
    Vector3 v = b.velocity_;
    if (b.useGravity) v += gravity_ * dt;
    v += (b.force_ * w + b.acceleration_) * dt + b.impulse_ * w + b.velocityChange_;
    if (b.drag > 0) v *= std::max(0.0f, 1.0f - b.drag * dt);
    b.velocity_ = v;
    b.force_ = b.acceleration_ = b.impulse_ = b.velocityChange_ = Vector3{};
}

void PhysicsWorld::Advance(Rigidbody& b, Vector3 displacement) {
    Transform& t = b.transform();
    t.SetPosition(t.Position() + displacement);
}

void PhysicsWorld::Resolve(Rigidbody& b) {
    for (int id : b.solids_) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!p.collider) continue;
        p.shape = p.collider->WorldShapeNow();
        candidates_.clear();
        grid_.Query(p.shape.bounds, [this](int q) { candidates_.push_back(q); });
        for (int q : candidates_) {
            if (q == id) continue;
            Proxy& o = proxies_[static_cast<size_t>(q)];
            if (!o.collider || o.collider->isTrigger || o.body == &b) continue;
            Rigidbody* other = o.body && !o.body->isKinematic ? o.body : nullptr;
            if (other) o.shape = o.collider->WorldShapeNow();
            if (!p.shape.bounds.Intersects(o.shape.bounds)) continue;
            Penetration pen;
            if (!ShapePenetration(p.shape, o.shape, pen)) continue;
            // In a pile each body leans on the one under it as on the road (that one has already
            // settled in this step, the lowest going first); the one above does its own leaning.
            if (other && pen.normal.y < -kSupport) continue;
            if (other && pen.normal.y > kSupport) other = nullptr;
            Separate(b, other, pen);
            p.shape = p.collider->WorldShapeNow();
        }
    }
}

void PhysicsWorld::Separate(Rigidbody& a, Rigidbody* other, const Penetration& pen) {
    const Vector3 n = pen.normal;
    const float wa = a.InverseMass();
    const float wb = other ? other->InverseMass() : 0.0f;
    const float total = wa + wb;
    const float push = pen.depth - kSlop;
    if (push > 0) {
        Advance(a, n * (push * wa / total));
        if (other) Advance(*other, n * (-push * wb / total));
    }
    if (n.y > kSupport) a.grounded_ = true;
    if (other && n.y < -kSupport) other->grounded_ = true;

    auto relative = [&] { return a.velocity_ - (other ? other->velocity_ : Vector3{}); };
    float approach = Vector3::Dot(relative(), n);
    if (approach >= 0) return;  // already leaving
    const float j = -approach / total;
    a.velocity_ += n * (j * wa);
    if (other) other->velocity_ -= n * (j * wb);

    // Friction takes at most its share of the push off the sliding speed, and never reverses it.
    Vector3 rel = relative();
    Vector3 slide = rel - n * Vector3::Dot(rel, n);
    float speed = slide.Magnitude();
    if (speed <= 0) return;
    float jt = std::min(speed / total, kFriction * j);
    Vector3 dir = slide / speed;
    a.velocity_ -= dir * (jt * wa);
    if (other) other->velocity_ += dir * (jt * wb);
}

}  // namespace engine
