// Particle textures of the rider's effects (pickup bursts, magnet aura, lava, speed lines, the
// victory confetti) and the skid-mark trail. All white or grey, so the effects tint them.
#include <algorithm>
#include <cmath>

#include "assetgen/Families.h"
#include "assetgen/Pictures.h"

namespace assetgen {

namespace {

// A round glow whose opacity falls off smoothly to the edge.
void SoftDot(AssetSet& out) {
    Canvas c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 31), [](Vec2 p) {
        float r = std::min(std::hypot(p.x - 32, p.y - 32) / 31.0f, 1.0f);
        float a = 1.0f - r * r;
        return Rgba::White(a * a);
    });
    AddPng(out, "Effects/soft_dot", c);
}

// A four-pointed twinkle with a little glow.
void Spark(AssetSet& out) {
    Canvas c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 14), Rgba::White(0.35f), 12.0f);
    c.Fill(Shape::Star({32, 32}, 30, 6, 4), Rgba::White(), 1.5f);
    AddPng(out, "Effects/spark", c);
}

// A thin soft ring: the magnet's aura and the pickup shock-wave.
void Ring(AssetSet& out) {
    Canvas c(128, 128);
    c.Fill(Shape::Ring({64, 64}, 56, 3), Rgba::White(), 3.0f);
    c.Fill(Shape::Ring({64, 64}, 56, 8), Rgba::White(0.3f), 6.0f);
    AddPng(out, "Effects/ring", c);
}

// A scrap of confetti for the victory effect.
void Confetti(AssetSet& out) {
    Canvas c(32, 32);
    c.Fill(Shape::RoundedBox({16, 16}, {12, 7}, 2).Turned(-15, {16, 16}), Rgba::White());
    AddPng(out, "Effects/confetti", c);
}

// A chip of a broken cube for the debris of a hit: a little cube seen from above a corner, its top
// lightest and its two sides shaded, so tinted chips still read as solid pieces.
void Chip(AssetSet& out) {
    Canvas c(32, 32);
    const Vec2 top{16, 3}, left{3, 10}, right{29, 10}, middle{16, 17}, bottomLeft{3, 23}, bottomRight{29, 23},
        bottom{16, 30};
    c.Fill(Shape::Polygon({top, right, middle, left}), Rgba::White(), 0.8f);
    c.Fill(Shape::Polygon({left, middle, bottom, bottomLeft}), Rgba{0.78f, 0.78f, 0.78f, 1}, 0.8f);
    c.Fill(Shape::Polygon({middle, right, bottomRight, bottom}), Rgba{0.56f, 0.56f, 0.56f, 1}, 0.8f);
    AddPng(out, "Effects/chip", c);
}

// A puff of smoke or steam over lava: a few overlapping soft circles.
void Puff(AssetSet& out) {
    Canvas c(64, 64);
    Shape puff = Shape::Circle({24, 36}, 16).Union(Shape::Circle({40, 34}, 18)).Union(Shape::Circle({32, 22}, 15));
    c.Fill(puff, Rgba::White(0.85f), 8.0f);
    AddPng(out, "Effects/puff", c);
}

// A speed line: a streak bright at its head, fading towards its tail.
void Streak(AssetSet& out) {
    Canvas c(128, 16);
    c.Fill(
        Shape::Capsule({6, 8}, {122, 8}, 4), [](Vec2 p) { return Rgba::White(std::clamp(p.x / 122.0f, 0.0f, 1.0f)); },
        2.0f);
    AddPng(out, "Effects/streak", c);
}

// The skid-mark trail behind the stack: dark across the middle, soft at the sides; it repeats
// along its length.
void SkidTrail(AssetSet& out) {
    Canvas c(64, 64);
    c.Fill(Shape::RoundedBox({32, 32}, {22, 40}, 0), Rgba{0.12f, 0.12f, 0.14f, 0.75f}, 10.0f);
    AddPng(out, "Effects/skid_trail", c);
}

}  // namespace

void MakeEffectSprites(AssetSet& out) {
    SoftDot(out);
    Spark(out);
    Ring(out);
    Confetti(out);
    Chip(out);
    Puff(out);
    Streak(out);
    SkidTrail(out);
}

}  // namespace assetgen
