#pragma once
// A 2D shape for the asset generator, described by its signed distance in pixels: negative
// inside, positive outside, zero on the edge. Pixel coordinates have y pointing down, as in the
// pictures we write. Shapes combine by union, subtraction and intersection and can be moved,
// turned and grown, which is all the interface art needs.
#include <functional>
#include <vector>

namespace assetgen {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }

class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    Shape() = default;
    explicit Shape(Distance d) : distance_(std::move(d)) {}

    /// Signed distance of point p (pixels); an empty shape is everywhere far outside.
    float operator()(Vec2 p) const { return distance_ ? distance_(p) : 1e9f; }

    static Shape Circle(Vec2 centre, float radius);
    /// An axis-aligned box of the given half size with rounded corners.
    static Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
    /// A closed polygon (either winding); concave outlines work.
    static Shape Polygon(std::vector<Vec2> points);
    /// A stroke with round ends from a to b.
    static Shape Capsule(Vec2 a, Vec2 b, float halfWidth);
    /// An ellipse (approximate distance, exact edge).
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    /// A star of `points` tips; the first tip points up, turned by `turnDegrees` clockwise.
    static Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float turnDegrees = 0);
    /// A ring between two radii.
    static Shape Ring(Vec2 centre, float radius, float halfWidth);

    Shape Union(const Shape& other) const;
    Shape Minus(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    /// Grown outwards by r (shrunk for negative r); also rounds corners.
    Shape Grown(float r) const;
    Shape Moved(Vec2 by) const;
    /// Turned clockwise (on the picture) about a pivot.
    Shape Turned(float degrees, Vec2 pivot) const;
    /// Scaled about a pivot; uneven scales keep the edge exact and the distance approximate.
    Shape Scaled(Vec2 scale, Vec2 pivot) const;

private:
    Distance distance_;
};

}  // namespace assetgen
