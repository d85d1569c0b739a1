// The icons of the menus, the shop, the result screen and the dialogs, each drawn from a few
// shapes in the casual look. Glyphs meant to sit on a button ("icon_...") are white.
#include <cmath>
#include <numbers>

#include "assetgen/Families.h"
#include "assetgen/Look.h"
#include "assetgen/Pictures.h"

namespace assetgen {

using namespace palette;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Look Glyph() { return Look{Rgba::White(), 5, 5, 0, 0, kNavy.WithAlpha(0.55f), 0.12f}; }

void Coin(AssetSet& out) {
    Canvas c(128, 128);
    Look{kGold, 6, 8, 0.4f, 0, Rgba::Hex(0xb36b00)}.Paint(c, Shape::Circle({64, 64}, 58));
    // The stamped rim and a star in the middle, in a deeper gold.
    c.Fill(Shape::Ring({64, 62}, 38, 3), Rgba::Hex(0xd98c00).WithAlpha(0.8f));
    c.Fill(Shape::Star({64, 63}, 24, 11, 5).Grown(2), Rgba::Hex(0xd98c00));
    c.Fill(Shape::Star({64, 61}, 24, 11, 5).Grown(1), Rgba::Hex(0xffe27a));
    AddPng(out, "UI/Icons/coin", c);
}

void Gem(AssetSet& out) {
    Canvas c(128, 128);
    Vec2 a{18, 46}, b{40, 20}, d{88, 20}, e{110, 46}, tip{64, 112};
    Shape gem = Shape::Polygon({a, b, d, e, tip});
    Look{kCyan, 5, 0, 0, 0, Rgba::Hex(0x0a7f9e)}.Paint(c, gem);
    Shape inside = gem.Grown(-5);
    // Facets: a light table on top, lit left side, shaded right side.
    c.Fill(inside.Intersect(Shape::Polygon({{40, 46}, {52, 22}, {76, 22}, {88, 46}})), Rgba::White(0.45f));
    c.Fill(inside.Intersect(Shape::Polygon({a, {40, 46}, tip})), Rgba::White(0.25f));
    c.Fill(inside.Intersect(Shape::Polygon({{88, 46}, e, tip})), Rgba{0, 0.2f, 0.35f, 0.3f});
    c.Fill(inside.Intersect(Shape::Polygon({{40, 46}, {88, 46}, tip})), Rgba::White(0.08f));
    c.Fill(Shape::Star({44, 36}, 9, 2.5f, 4), Rgba::White(0.9f));
    AddPng(out, "UI/Icons/gem", c);
}

void Gear(AssetSet& out) {
    Canvas c(128, 128);
    Shape gear = Shape::Circle({64, 64}, 40);
    for (int i = 0; i < 8; ++i)
        gear = gear.Union(Shape::RoundedBox({64, 14}, {11, 14}, 4).Turned(45.0f * static_cast<float>(i), {64, 64}));
    gear = gear.Minus(Shape::Circle({64, 64}, 17));
    Look{Rgba::Hex(0x8fa3c7), 5, 7, 0.3f, 0, Rgba::Hex(0x3f4f73)}.Paint(c, gear);
    AddPng(out, "UI/Icons/gear", c);
}

void ShopBag(AssetSet& out) {
    Canvas c(128, 128);
    Shape handle = Shape::Ring({64, 46}, 22, 6).Intersect(Shape::RoundedBox({64, 30}, {40, 24}, 0));
    Look{Rgba::Hex(0xb35a00), 3, 0, 0}.Paint(c, handle);
    Shape bag = Shape::Polygon({{26, 44}, {102, 44}, {110, 112}, {18, 112}}).Grown(5);
    Look{kOrange, 5, 9}.Paint(c, bag);
    c.Fill(Shape::Circle({46, 58}, 5), Rgba::Hex(0x8a3f00));
    c.Fill(Shape::Circle({82, 58}, 5), Rgba::Hex(0x8a3f00));
    AddPng(out, "UI/Icons/shop_bag", c);
}

void Lock(AssetSet& out) {
    Canvas c(128, 128);
    Shape shackle = Shape::Ring({64, 48}, 24, 8)
                        .Intersect(Shape::RoundedBox({64, 36}, {40, 28}, 0))
                        .Union(Shape::Capsule({40, 48}, {40, 64}, 8))
                        .Union(Shape::Capsule({88, 48}, {88, 64}, 8));
    Look{Rgba::Hex(0xb8c2d6), 4, 0, 0.3f, 0, Rgba::Hex(0x56617a)}.Paint(c, shackle);
    Look{kGold, 5, 8, 0.35f}.Paint(c, Shape::RoundedBox({64, 84}, {42, 34}, 14));
    c.Fill(Shape::Circle({64, 78}, 9).Union(Shape::Capsule({64, 80}, {64, 96}, 4)), Rgba::Hex(0x7a4a00));
    AddPng(out, "UI/Icons/lock", c);
}

void Stars(AssetSet& out) {
    Shape star = Shape::Star({64, 68}, 52, 24, 5).Grown(4);
    Canvas full(128, 128);
    Look{kYellow, 6, 8, 0.45f, 0, Rgba::Hex(0xd17a00)}.Paint(full, star);
    AddPng(out, "UI/Icons/star_full", full);
    Canvas empty(128, 128);
    empty.Fill(star, kNavy.WithAlpha(0.55f), 1.5f);
    empty.Fill(star.Grown(-6), Rgba::Hex(0xc7cfe0));
    empty.Fill(star.Grown(-6).Minus(star.Grown(-6).Moved({0, -6})), Rgba::Hex(0xa9b3c9));
    AddPng(out, "UI/Icons/star_empty", empty);
}

// The rewarded-video sign: a camera with a play mark.
void Video(AssetSet& out) {
    Canvas c(128, 128);
    Shape lens = Shape::Polygon({{86, 64}, {116, 40}, {116, 88}}).Grown(4);
    Look{Rgba::Hex(0x7b3fe4), 4, 5, 0.2f}.Paint(c, lens);
    Look{kPurple, 5, 8}.Paint(c, Shape::RoundedBox({52, 64}, {42, 32}, 14));
    c.Fill(Shape::Polygon({{42, 48}, {68, 64}, {42, 80}}).Grown(2), Rgba::White());
    AddPng(out, "UI/Icons/video", c);
}

// The spinning wait sign shown instead of the video sign while offline.
void Loading(AssetSet& out) {
    Canvas c(128, 128);
    c.Fill(Shape::Ring({64, 64}, 44, 10), [](Vec2 p) {
        float turn = std::atan2(p.x - 64, -(p.y - 64)) / (2 * kPi);  // 0 at the top, clockwise
        if (turn < 0) turn += 1;
        return Rgba::White(0.15f + 0.85f * turn);
    });
    AddPng(out, "UI/Icons/loading", c);
}

// The tutorial's pointing hand: a glove with the index finger up.
void Hand(AssetSet& out) {
    Canvas c(128, 128);
    Shape finger = Shape::Capsule({54, 20}, {54, 70}, 13);
    Shape palm = Shape::RoundedBox({70, 92}, {32, 26}, 18);
    Shape knuckles = Shape::Circle({76, 66}, 12).Union(Shape::Circle({96, 70}, 11));
    Shape thumb = Shape::Capsule({40, 80}, {56, 100}, 11);
    Shape hand = finger.Union(palm).Union(knuckles).Union(thumb);
    Look{Rgba::White(), 5, 7, 0, 0, kNavy.WithAlpha(0.8f), 0.1f}.Paint(c, hand);
    c.Fill(Shape::Capsule({70, 78}, {70, 88}, 1.5f).Union(Shape::Capsule({88, 80}, {88, 90}, 1.5f)),
           kNavy.WithAlpha(0.35f));
    AddPng(out, "UI/Icons/hand", c);
}

// The cube upgrade: one cube drawn in three tones.
void Cube(AssetSet& out) {
    Canvas c(128, 128);
    Vec2 top{64, 14}, left{18, 38}, right{110, 38}, mid{64, 62}, bl{18, 90}, br{110, 90}, bottom{64, 114};
    c.Fill(Shape::Polygon({top, right, br, bottom, bl, left}).Grown(3), Rgba::Hex(0x8a3f00));
    c.Fill(Shape::Polygon({top, right, mid, left}).Grown(-1), kOrange.Lighter(0.35f));
    c.Fill(Shape::Polygon({left, mid, bottom, bl}).Grown(-1), kOrange);
    c.Fill(Shape::Polygon({mid, right, br, bottom}).Grown(-1), kOrange.Darker(0.25f));
    AddPng(out, "UI/Icons/cube", c);
}

// The white glyph of the retry button: a ring open at the top right, its arrow head at the open
// end pointing clockwise.
void Glyphs(AssetSet& out) {
    Canvas c(128, 128);
    Shape arc = Shape::Ring({64, 66}, 36, 11).Minus(Shape::Polygon({{64, 66}, {40, 0}, {88, 0}}).Turned(25, {64, 66}));
    Shape head = Shape::Polygon({{92, 30}, {64, 8}, {64, 52}}).Grown(2);
    Glyph().Paint(c, arc.Union(head));
    AddPng(out, "UI/Icons/icon_retry", c);
}

// The sun-burst that turns behind prizes: white rays fading outwards, tinted by the interface.
void Sunburst(AssetSet& out) {
    Canvas c(256, 256);
    Shape rays;
    for (int i = 0; i < 12; ++i) {
        Shape ray = Shape::Polygon({{128, 128}, {108, 0}, {148, 0}}).Turned(30.0f * static_cast<float>(i), {128, 128});
        rays = rays.Union(ray);
    }
    c.Fill(
        rays.Intersect(Shape::Circle({128, 128}, 126)),
        [](Vec2 p) {
            float r = std::sqrt((p.x - 128) * (p.x - 128) + (p.y - 128) * (p.y - 128)) / 126.0f;
            return Rgba::White(0.9f * (1.0f - r) * (1.0f - r) + 0.05f);
        },
        2.0f);
    c.Fill(Shape::Circle({128, 128}, 60), [](Vec2 p) {
        float r = std::sqrt((p.x - 128) * (p.x - 128) + (p.y - 128) * (p.y - 128)) / 60.0f;
        return Rgba::White(0.5f * (1.0f - r));
    });
    AddPng(out, "UI/Icons/sunburst", c);
}

}  // namespace

void MakeIcons(AssetSet& out) {
    Coin(out);
    Gem(out);
    Gear(out);
    ShopBag(out);
    Lock(out);
    Stars(out);
    Video(out);
    Loading(out);
    Hand(out);
    Cube(out);
    Glyphs(out);
    Sunburst(out);
}

}  // namespace assetgen
