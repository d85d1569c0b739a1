#pragma once
// An axis-aligned box in world space: what a collider covers, seen along the world axes. A cube
// of side 1 turned about the vertical still has a bounds height of 1.
#include <algorithm>

#include "engine/Vector3.h"

namespace engine {

struct Bounds {
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    /// Full edge lengths along the world axes.
    Vector3 Size() const { return extents_ * 2.0f; }
    void SetSize(Vector3 s) { extents_ = s * 0.5f; }
    /// Half the size.
    Vector3 Extents() const { return extents_; }
    void SetExtents(Vector3 e) { extents_ = e; }
    Vector3 Min() const { return center_ - extents_; }
    Vector3 Max() const { return center_ + extents_; }
    void SetMinMax(Vector3 min, Vector3 max) {
        center_ = (min + max) * 0.5f;
        extents_ = (max - min) * 0.5f;
    }

    /// Whether the two boxes share a point (touching faces count).
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    bool Contains(Vector3 p) const {
        Vector3 a0 = Min(), a1 = Max();
        return a0.x <= p.x && p.x <= a1.x && a0.y <= p.y && p.y <= a1.y && a0.z <= p.z && p.z <= a1.z;
    }
    /// Grows the box to take in the point.
    void Encapsulate(Vector3 p) {
        Vector3 a0 = Min(), a1 = Max();
        SetMinMax({std::min(a0.x, p.x), std::min(a0.y, p.y), std::min(a0.z, p.z)},
                  {std::max(a1.x, p.x), std::max(a1.y, p.y), std::max(a1.z, p.z)});
    }

    constexpr bool operator==(const Bounds& o) const { return center_ == o.center_ && extents_ == o.extents_; }

private:
    Vector3 center_{};
    Vector3 extents_{};
};

}  // namespace engine
