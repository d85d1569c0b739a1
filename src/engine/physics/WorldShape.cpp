/*
 * Builds world-space shapes from a matrix and tests pairs of them. The Make functions read axes
 * and scale through FrameOf and fill in the bounds along with the exact shape. Both public tests
 * go through Test, which picks a routine by whether each shape is a box or round. Round shapes are
 * treated as a core point or segment, so their tests reduce to a closest-point search followed by
 * a comparison with the radius. Normals point the way the first shape must move to leave the
 * second.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/Matrix4x4.h"

namespace engine {
namespace {

// Rotations by whole quarter turns come out of the quaternion maths a hair off (0.99999994 for
// 1): snapping keeps a wall turned by 90 degrees exactly as wide as it was built.
float Snap(float v) {
    float a = std::fabs(v);
    if (a < 1e-6f) return 0.0f;
    if (a > 1.0f - 1e-6f) return v < 0 ? -1.0f : 1.0f;
    return v;
}

// The same for the scale read off the matrix: a unit scale comes out as 0.99999994 after a turn.
float SnapLength(float len) {
    // Rounds to the nearest 1/1024 and accepts the result only if it is within the tolerance. So
    // 0.99999994 becomes 1, while 2.3 stays as it is, its nearest step being about 0.0002 away.
    float r = std::nearbyint(len * 1024.0f) / 1024.0f;
    return std::fabs(len - r) < 2e-6f * std::max(1.0f, len) ? r : len;
}

struct Frame {
    Vector3 axis[3];
    float length[3];
};

Frame FrameOf(const Matrix4x4& m) {
    static constexpr Vector3 kUnit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Frame f;
    for (int j = 0; j < 3; ++j) {
        Vector3 col = m.MultiplyVector(kUnit[j]);
        float len = col.Magnitude();
        f.length[j] = SnapLength(len);
        // An axis scaled to zero has no direction left, so the unrotated unit axis stands in and
        // its length stays 0.
        Vector3 a = len > 1e-12f ? col / len : kUnit[j];
        f.axis[j] = {Snap(a.x), Snap(a.y), Snap(a.z)};
    }
    return f;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Min3(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max3(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Clamps the offset along each box axis separately; a point inside the box comes back as itself,
// up to rounding.
Vector3 ClosestOnBox(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int k = 0; k < 3; ++k) {
        float t = std::clamp(Vector3::Dot(d, box.axis[k]), -box.halfExtents[k], box.halfExtents[k]);
        q += box.axis[k] * t;
    }
    return q;
}

// Closest points of segments p1-q1 and p2-q2 (either may be a single point).
void ClosestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    constexpr float kTiny = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom zero, so s starts at 0 and the steps below correct it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // A t outside the second segment is clamped, and s is then solved again for that end.
            // For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), s starts at 0 and t at -1.5; t becomes 0, s
            // becomes 1, and the closest points are (2,0,0) and (3,1,0).
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The point of a round shape's core nearest to the box. The squared distance from a point moving
// along a segment to a convex box is convex in the segment parameter, so a golden-section search
// finds its minimum.
Vector3 CoreClosestToBox(const WorldShape& round, const WorldShape& box) {
    auto dist2 = [&](float t) {
        Vector3 p = Vector3::LerpUnclamped(round.p0, round.p1, t);
        return (p - ClosestOnBox(box, p)).SqrMagnitude();
    };
    if ((round.p1 - round.p0).SqrMagnitude() < 1e-12f) return round.p0;
    constexpr float kRatio = 0.61803398875f;
    float lo = 0, hi = 1;
    float m1 = hi - kRatio * (hi - lo), m2 = lo + kRatio * (hi - lo);
    float f1 = dist2(m1), f2 = dist2(m2);
    // Each pass keeps 0.618 of the interval and reuses one of the two inner samples, so it costs a
    // single new distance. After 32 passes about 2e-7 of the segment is left.
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kRatio * (hi - lo);
            f1 = dist2(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kRatio * (hi - lo);
            f2 = dist2(m2);
        }
    }
    float best = 0.5f * (lo + hi);
    float fb = dist2(best);
    // The search only closes in on an end and never lands on it, so both ends are tried
    // explicitly.
    if (dist2(0) < fb) best = 0, fb = dist2(0);
    if (dist2(1) < fb) best = 1;
    return Vector3::LerpUnclamped(round.p0, round.p1, best);
}

// Separating axes of two oriented boxes. Reports the axis of least overlap, preferring face axes
// over edge axes when they are about as deep, so a cube resting on the road is pushed straight up.
bool BoxBox(const WorldShape& a, const WorldShape& b, Penetration* out) {
    Vector3 t = a.center - b.center;
    float best = 0;
    Vector3 bestAxis;
    bool found = false;
    auto test = [&](Vector3 l, bool edge) {
        float len2 = l.SqrMagnitude();
        if (len2 < 1e-10f) return true;  // parallel edges: covered by the face axes
        l = l / std::sqrt(len2);
        // Half the length of each box's shadow on the axis. Two unit cubes with centres 0.9 apart
        // along y give 0.5 + 0.5 - 0.9 = 0.1 of overlap on that axis.
        float ra = 0, rb = 0;
        for (int k = 0; k < 3; ++k) {
            ra += a.halfExtents[k] * std::fabs(Vector3::Dot(a.axis[k], l));
            rb += b.halfExtents[k] * std::fabs(Vector3::Dot(b.axis[k], l));
        }
        float d = Vector3::Dot(t, l);
        float overlap = ra + rb - std::fabs(d);
        // One axis with a gap proves the boxes apart; an overlap of exactly 0 still counts as
        // touching.
        if (overlap < 0) return false;
        // An edge axis must win by 5% plus 0.001: against a best of 0.1 it needs less than 0.094.
        bool better = !found || (edge ? overlap < best * 0.95f - 1e-3f : overlap < best);
        if (better) {
            found = true;
            best = overlap;
            // t runs from b to a, so flipping on a negative d makes the axis push a away from b.
            bestAxis = d < 0 ? -l : l;
        }
        return true;
    };
    // Face axes go first so that best already holds a face overlap when the edge axes are compared
    // with it. On equal overlaps the earlier axis stays, which favours b's faces.
    for (int k = 0; k < 3; ++k)
        if (!test(b.axis[k], false)) return false;
    for (int k = 0; k < 3; ++k)
        if (!test(a.axis[k], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axis[i], b.axis[j]), true)) return false;
    if (out) {
        out->normal = bestAxis;
        out->depth = best;
    }
    return true;
}

bool RoundBox(const WorldShape& round, const WorldShape& box, Penetration* out) {
    Vector3 pa = CoreClosestToBox(round, box);
    Vector3 pb = ClosestOnBox(box, pa);
    Vector3 gap = pa - pb;
    float d2 = gap.SqrMagnitude();
    if (d2 > round.radius * round.radius) return false;
    if (!out) return true;
    // A gap this small gives no dependable direction, so such contacts use the nearest-face rule
    // below.
    if (d2 > 1e-12f) {
        float d = std::sqrt(d2);
        out->normal = gap / d;
        out->depth = round.radius - d;
        return true;
    }
    // The core is inside the box: leave through the nearest face.
    Vector3 local = pa - box.center;
    float least = 0;
    for (int k = 0; k < 3; ++k) {
        float l = Vector3::Dot(local, box.axis[k]);
        float room = box.halfExtents[k] - std::fabs(l);
        if (k == 0 || room < least) {
            least = room;
            out->normal = l < 0 ? -box.axis[k] : box.axis[k];
        }
    }
    // The core must reach the face and then clear it by the radius: a core at 0.4 in a half extent
    // of 0.5 with radius 0.5 gives 0.1 + 0.5 = 0.6.
    out->depth = least + round.radius;
    return true;
}

bool RoundRound(const WorldShape& a, const WorldShape& b, Penetration* out) {
    Vector3 ca, cb;
    ClosestOnSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 gap = ca - cb;
    float reach = a.radius + b.radius;
    float d2 = gap.SqrMagnitude();
    if (d2 > reach * reach) return false;
    if (out) {
        float d = std::sqrt(d2);
        // Coinciding cores have no direction between them, so up is chosen and the division by
        // zero is avoided.
        out->normal = d > 1e-6f ? gap / d : Vector3::up();
        out->depth = reach - d;
    }
    return true;
}

bool Test(const WorldShape& a, const WorldShape& b, Penetration* out) {
    if (!a.IsRound() && !b.IsRound()) return BoxBox(a, b, out);
    if (a.IsRound() && b.IsRound()) return RoundRound(a, b, out);
    if (a.IsRound()) return RoundBox(a, b, out);
    // RoundBox takes the round shape first, so the arguments are swapped here and its normal is
    // turned round to move a, the box.
    if (!RoundBox(b, a, out)) return false;
    if (out) out->normal = -out->normal;
    return true;
}

}  // namespace

WorldShape WorldShape::MakeBox(const Matrix4x4& m, Vector3 center, Vector3 size) {
    Frame f = FrameOf(m);
    WorldShape s;
    s.kind = Kind::Box;
    s.center = m.MultiplyPoint3x4(center);
    Vector3 world;
    for (int j = 0; j < 3; ++j) {
        s.axis[j] = f.axis[j];
        // The absolute value keeps half extents non-negative, which the clamp in ClosestOnBox
        // relies on.
        s.halfExtents[j] = std::fabs(size[j]) * f.length[j] * 0.5f;
        // Adds up how far each turned axis reaches along the world axes. A cube of size 2 turned
        // 45 degrees about y reaches about 0.707 + 0.707 = 1.414 along x.
        world += Abs(f.axis[j]) * s.halfExtents[j];
    }
    s.p0 = s.p1 = s.center;
    s.bounds = Bounds(s.center, world * 2.0f);
    return s;
}

WorldShape WorldShape::MakeSphere(const Matrix4x4& m, Vector3 center, float radius) {
    Frame f = FrameOf(m);
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = s.p0 = s.p1 = m.MultiplyPoint3x4(center);
    s.radius = std::fabs(radius) * std::max({f.length[0], f.length[1], f.length[2]});
    s.bounds = Bounds(s.center, Vector3::one() * (2.0f * s.radius));
    return s;
}

WorldShape WorldShape::MakeCapsule(const Matrix4x4& m, Vector3 center, float radius, float height, int direction) {
    Frame f = FrameOf(m);
    int d = std::clamp(direction, 0, 2);
    WorldShape s;
    s.kind = Kind::Capsule;
    s.center = m.MultiplyPoint3x4(center);
    // Uses the larger scale of the two axes across the capsule, so an uneven scale still gives a
    // round section.
    s.radius = std::fabs(radius) * std::max(f.length[(d + 1) % 3], f.length[(d + 2) % 3]);
    // Height includes both caps: at unit scale, height 2 and radius 0.5 leave a core reaching 0.5
    // each way. A height of no more than twice the radius leaves a single point, which behaves as
    // a sphere.
    float half = std::max(0.0f, std::fabs(height) * f.length[d] * 0.5f - s.radius);
    s.axis[1] = f.axis[d];
    s.p0 = s.center - f.axis[d] * half;
    s.p1 = s.center + f.axis[d] * half;
    Vector3 r = Vector3::one() * s.radius;
    Bounds b;
    b.SetMinMax(Min3(s.p0, s.p1) - r, Max3(s.p0, s.p1) + r);
    s.bounds = b;
    return s;
}

float WorldShape::Thickness() const {
    if (IsRound()) return radius;
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) { return Test(a, b, nullptr); }

// When the result is false, out is left as the caller passed it.
bool ShapePenetration(const WorldShape& a, const WorldShape& b, Penetration& out) { return Test(a, b, &out); }

}  // namespace engine
