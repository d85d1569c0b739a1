/*
 * Reduces a collider to a rectangle on the ground and tests a disc against it by the distance to
 * its nearest point.
 */
#include "MoverSight.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"

bool MoverSight::Footprint::Touches(engine::Vector3 p, float radius) const {
    engine::Vector3 d = p - center;
    // Zero between the two sides, else the distance past the nearer one: halfX 2 and a point 2.5
    // along axisX give 0.5.
    float ex = std::max(std::abs(d.x * axisX.x + d.z * axisX.z) - halfX, 0.0f);
    float ez = std::max(std::abs(d.x * axisZ.x + d.z * axisZ.z) - halfZ, 0.0f);
    return ex * ex + ez * ez <= radius * radius;
}

MoverSight::Footprint MoverSight::Footprint::Of(const engine::Collider& collider) {
    const engine::WorldShape shape = collider.WorldShapeNow();
    Footprint f;
    if (shape.kind == engine::WorldShape::Kind::Box) {
        f.center = shape.center;
        f.axisX = shape.axis[0];
        f.axisZ = shape.axis[2];
        f.halfX = shape.halfExtents.x;
        f.halfZ = shape.halfExtents.z;
    } else {
        // Any other shape gets its world-aligned bounds, so these axes do not show its heading.
        f.center = shape.bounds.Center();
        f.axisX = engine::Vector3::right();
        f.axisZ = engine::Vector3::forward();
        f.halfX = shape.bounds.Extents().x;
        f.halfZ = shape.bounds.Extents().z;
    }
    // Only the ground plane counts: flatten the axes of a box that leans.
    for (engine::Vector3* axis : {&f.axisX, &f.axisZ}) {
        // Half sizes are not shortened by the lean; a near-vertical axis becomes zero, and Touches
        // then measures no distance along it.
        axis->y = 0;
        *axis = axis->SqrMagnitude() > 1e-8f ? axis->Normalized() : engine::Vector3::zero();
    }
    return f;
}
