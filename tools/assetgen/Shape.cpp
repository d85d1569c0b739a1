/*
 * Builds each shape as a closure from a sample point to a signed distance. Primitives capture
 * their dimensions, Star hands its outline to Polygon, and the combining methods capture copies of
 * their operands, so a result outlives them. Moving, turning and scaling leave the captured shape
 * alone and map the sample point back into its frame.
 */
#include "assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Shape Shape::Circle(Vec2 c, float r) {
    return Shape([=](Vec2 p) { return Length(p - c) - r; });
}

Shape Shape::RoundedBox(Vec2 c, Vec2 half, float radius) {
    // A radius above the smaller half size would turn the inner box inside out: half sizes 78 and
    // 38 with radius 50 give 38.
    radius = std::min({radius, half.x, half.y});
    return Shape([=](Vec2 p) {
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term measures points beyond the inner box, the second is negative within it.
        // With half sizes of 10 and radius 2, the centre gives 0 - 8 - 2 = -10.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

Shape Shape::Polygon(std::vector<Vec2> v) {
    return Shape([v = std::move(v)](Vec2 p) {
        // Distance to the nearest edge, signed by the even-odd crossing rule.
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
            best = std::min(best, Length(w - e * t));
            // The strict test on both ends skips level edges, so the division below never meets a
            // zero height.
            bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
            if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
        }
        return inside ? -best : best;
    });
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float halfWidth) {
    return Shape([=](Vec2 p) {
        Vec2 e = b - a, w = p - a;
        // The floor under the squared length lets a equal b: t becomes 0 and the stroke is a
        // circle.
        float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
        return Length(w - e * t) - halfWidth;
    });
}

Shape Shape::Ellipse(Vec2 c, Vec2 r) {
    return Shape([=](Vec2 p) {
        // Scaled-circle distance corrected by the gradient length: exact on the edge, close near it.
        Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        float k = Length(q);
        // At the centre the gradient vanishes and the formula below would be 0/0.
        if (k < 1e-6f) return -std::min(r.x, r.y);
        Vec2 g{q.x / r.x, q.y / r.y};
        return (k - 1.0f) * k / Length(g);
    });
}

Shape Shape::Star(Vec2 c, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so each step is half the angle between tips: 36 degrees for
        // five points.
        float a = (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDegrees;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return Polygon(std::move(v));
}

Shape Shape::Ring(Vec2 c, float radius, float halfWidth) {
    return Shape([=](Vec2 p) { return std::fabs(Length(p - c) - radius) - halfWidth; });
}

Shape Shape::Union(const Shape& o) const {
    return Shape([a = *this, o](Vec2 p) { return std::min(a(p), o(p)); });
}

Shape Shape::Minus(const Shape& o) const {
    // Negating the other distance swaps its inside and outside, so this intersects with everything
    // beyond it.
    return Shape([a = *this, o](Vec2 p) { return std::max(a(p), -o(p)); });
}

Shape Shape::Intersect(const Shape& o) const {
    return Shape([a = *this, o](Vec2 p) { return std::max(a(p), o(p)); });
}

Shape Shape::Grown(float r) const {
    return Shape([a = *this, r](Vec2 p) { return a(p) - r; });
}

Shape Shape::Moved(Vec2 by) const {
    return Shape([a = *this, by](Vec2 p) { return a(p - by); });
}

Shape Shape::Turned(float degrees, Vec2 pivot) const {
    float s = std::sin(degrees * kDegrees), c = std::cos(degrees * kDegrees);
    return Shape([a = *this, s, c, pivot](Vec2 p) {
        // Turn the sample point the other way to look the shape up in its own frame.
        Vec2 d = p - pivot;
        return a({pivot.x + c * d.x + s * d.y, pivot.y - s * d.x + c * d.y});
    });
}

Shape Shape::Scaled(Vec2 scale, Vec2 pivot) const {
    // The smaller factor keeps an uneven scale from overstating the distance: 2 by 0.5 multiplies
    // by 0.5. Both factors must be nonzero.
    float least = std::min(std::fabs(scale.x), std::fabs(scale.y));
    return Shape([a = *this, scale, pivot, least](Vec2 p) {
        Vec2 d = p - pivot;
        return a({pivot.x + d.x / scale.x, pivot.y + d.y / scale.y}) * least;
    });
}

}  // namespace assetgen
