/*
 * Foretells where a collider carried by a mover will be some seconds from now. FindCarrier finds
 * the mover, Forecast carries its motion forward, and At applies the result to the collider's
 * footprint on the ground. Circling and rotating movers are worked out from their present state
 * alone. Sliders need Observe called over successive frames first, because their direction and
 * starting end are learnt by comparing positions kept in sliders_.
 */
#include "MotionForecast.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "player/CircleMove.h"
#include "player/Movement.h"

using Tessaly::Movement;
using Tessaly::MovementType;

namespace {

// The climb starts at the transform itself, so an object counts as within itself.
bool IsWithin(const engine::Transform& t, const engine::Transform* root) {
    for (const engine::Transform* p = &t; p; p = p->Parent())
        if (p == root) return true;
    return false;
}

// The mover that carries the collider: the nearest circling object above it, or the nearest
// Movement whose moving part holds it. At most one of the two is set.
struct Carrier {
    const CircleMove* circle = nullptr;
    const Movement* movement = nullptr;
};

// Climbs from the collider to the root and stops at the first match. A Movement whose pivot does
// not hold the collider, such as one that moves a sibling, is passed over and the climb goes on.
Carrier FindCarrier(const engine::Collider& collider) {
    const engine::Transform& self = collider.transform();
    for (const engine::Transform* t = &self; t; t = t->Parent()) {
        if (const auto* c = t->gameObject().GetComponent<CircleMove>()) return {c, nullptr};
        if (const auto* m = t->gameObject().GetComponent<Movement>()) {
            const engine::Transform* pivot = m->pivot ? m->pivot.get() : t;
            if (IsWithin(self, pivot)) return {nullptr, m};
        }
    }
    return {};
}

const engine::Transform& PivotOf(const Movement& m) { return m.pivot ? *m.pivot : m.transform(); }

// Out-quad, the ease of every slide: the share of the way done after a share of the time, and back.
float OutQuad(float s) { return s * (2 - s); }
// Solves u = s(2 - s) for s: a share of 0.75 of the way is reached after 0.5 of the time. The
// floor at zero guards the root against a share slightly above 1.
float OutQuadTime(float u) { return 1 - std::sqrt(std::max(0.0f, 1 - u)); }

}  // namespace

// Tells only that a mover carries the collider; Forecast may still find no motion, for example
// when the duration is zero.
bool MotionForecast::Moves(const engine::Collider& collider) {
    Carrier c = FindCarrier(collider);
    return c.circle || c.movement;
}

void MotionForecast::Observe(const engine::Collider& collider) {
    const Movement* m = FindCarrier(collider).movement;
    if (!m || m->movementType == MovementType::Rotation) return;
    const engine::Transform& pivot = PivotOf(*m);
    const float x = pivot.LocalPosition().x;
    // Keyed by the pivot, so colliders on one moving part share a record. A second call in the
    // same frame sees no change and leaves the direction alone.
    auto [it, fresh] = sliders_.try_emplace(pivot.gameObject().GetInstanceID());
    Slider& s = it->second;
    if (fresh) {
        s.firstX = s.lastX = x;
        return;
    }
    // A slider that has barely moved keeps its last known direction; it stays 0 until the first
    // real movement.
    if (std::abs(x - s.lastX) > 1e-5f) s.direction = x > s.lastX ? 1 : -1;
    // A push goes out by the span and back: where it starts is the end it comes back to.
    const float span = m->range.y - m->range.x;
    // If first seen midway, the start is corrected as the slider comes back: with a positive span
    // the lowest x seen wins, with a negative one the highest.
    s.firstX = span >= 0 ? std::min(s.firstX, x) : std::max(s.firstX, x);
    s.lastX = x;
}

MotionForecast::Move MotionForecast::Forecast(const engine::Collider& collider, float seconds) const {
    Move move;
    Carrier carrier = FindCarrier(collider);
    if (const CircleMove* c = carrier.circle) {
        const engine::Transform& t = c->transform();
        const float angle = c->_mAngle + c->turnSpeed * static_cast<float>(c->moveDirection) * seconds;
        const engine::Vector3 next = c->_mPivot + engine::Vector3{std::cos(angle) * c->radius, 0, std::sin(angle) * c->radius};
        move.from = t.Position();
        move.to = next;
        engine::Vector3 facing = engine::Vector3::Cross(next - c->_mPivot, engine::Vector3::up());
        if (facing.SqrMagnitude() > 1e-10f)
            move.turn = engine::Quaternion::LookRotation(facing.Normalized()) * engine::Quaternion::Inverse(t.Rotation());
        return move;
    }
    const Movement* m = carrier.movement;
    if (!m || m->duration <= 0) return move;
    const engine::Transform& pivot = PivotOf(*m);
    // Equal ends mean no shift, so the early returns below leave a slider where it stands.
    move.from = move.to = pivot.Position();
    const engine::Quaternion parent = pivot.Parent() ? pivot.Parent()->Rotation() : engine::Quaternion::identity();
    if (m->movementType == MovementType::Rotation) {
        // A full turn about the axis every `duration` seconds.
        move.turn = parent * engine::Quaternion::Euler(m->rotateAxis * (360.0f * seconds / m->duration)) *
                    engine::Quaternion::Inverse(parent);
        return move;
    }
    auto found = sliders_.find(pivot.gameObject().GetInstanceID());
    if (found == sliders_.end()) return move;
    const Slider& s = found->second;
    float a = m->range.x, b = m->range.y;
    // Here the range gives only a distance from the learnt start: a range of -1 to 2 with firstX
    // at 5 slides between 5 and 8. Otherwise its two values are the local ends themselves.
    if (m->movementType == MovementType::Translate) {
        a = s.firstX;
        b = s.firstX + (m->range.y - m->range.x);
    }
    const float lo = std::min(a, b), hi = std::max(a, b);
    const float x = pivot.LocalPosition().x;
    float from, to;
    if (s.direction > 0) {
        from = lo, to = hi;
    } else if (s.direction < 0) {
        from = hi, to = lo;
    } else if (std::abs(x - a) < 1e-3f) {
        from = a, to = b;  // not moved yet: the slide begins toward the other end
    } else if (std::abs(x - b) < 1e-3f) {
        from = b, to = a;
    } else {
        return move;  // a slide standing between its ends never moves
    }
    if (to == from) return move;
    const float d = m->duration;
    // Turns the place back into time spent on this leg. Going from 0 to 4 in 2 seconds, x = 3
    // means 1 second gone; looking 1.5 ahead gives 2.5, so 0.5 into the way back, at 2.25.
    float elapsed = OutQuadTime(std::clamp((x - from) / (to - from), 0.0f, 1.0f)) * d + seconds;
    // Each pass turns round at an end without a pause. It finishes because a duration of zero or
    // less has already returned.
    while (elapsed > d) {
        elapsed -= d;
        std::swap(from, to);
    }
    const float next = from + (to - from) * OutQuad(elapsed / d);
    // The slide runs along the parent's x axis, so the local difference is turned into world space
    // before it is added.
    move.to = move.from + parent * engine::Vector3::right() * (next - x);
    return move;
}

MotionForecast::Footprint MotionForecast::At(const engine::Collider& collider, float seconds) const {
    Footprint f = Footprint::Of(collider);
    if (seconds > 0) {
        Move move = Forecast(collider, seconds);
        f.center = move.Apply(f.center);
        f.axisX = move.turn * f.axisX;
        f.axisZ = move.turn * f.axisZ;
        // Only the ground plane counts.
        for (engine::Vector3* axis : {&f.axisX, &f.axisZ}) {
            // Flattening shortens a tilted axis, so it is brought back to unit length; one left
            // pointing straight up has no direction on the ground and becomes zero.
            axis->y = 0;
            *axis = axis->SqrMagnitude() > 1e-8f ? axis->Normalized() : engine::Vector3::zero();
        }
    }
    return f;
}
