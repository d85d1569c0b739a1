#pragma once
// A collider's shape placed in the world for one physics step, and the exact tests between two
// shapes: overlap for trigger contacts, and the smallest push that separates a moving body from
// what it ran into. Boxes are oriented; spheres and capsules are a point or a segment with a
// radius.
#include "engine/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct Matrix4x4;

struct WorldShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center;
    /// Box: the unit world directions of its local x, y, z.
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    /// Box: half its size along each of its axes.
    Vector3 halfExtents;
    /// Sphere and capsule: the radius about the core (a point or a segment from p0 to p1).
    float radius = 0;
    Vector3 p0, p1;
    Bounds bounds;

    static WorldShape MakeBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size);
    static WorldShape MakeSphere(const Matrix4x4& localToWorld, Vector3 center, float radius);
    static WorldShape MakeCapsule(const Matrix4x4& localToWorld, Vector3 center, float radius, float height,
                                  int direction);

    /// Spheres and capsules: a core with a radius.
    bool IsRound() const { return kind != Kind::Box; }
    /// Half the thickness of the thinnest part: how far the shape may move in one go without
    /// passing through a thin wall.
    float Thickness() const;
};

/// Whether the shapes share a point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

struct Penetration {
    /// Direction to move `a` to leave `b`.
    Vector3 normal;
    float depth = 0;
};
/// The smallest translation of `a` out of `b`; false when they do not overlap.
bool ShapePenetration(const WorldShape& a, const WorldShape& b, Penetration& out);

}  // namespace engine
