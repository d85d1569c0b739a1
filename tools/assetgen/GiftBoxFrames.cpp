// The gift box of the prize screen, frame by frame: a closed box that wobbles and hops while it
// waits ("Animation/giftbox_idle", a loop) and the lid popping off with a burst of light
// ("Animation/giftbox_open", played once). Frames are numbered with two digits so that sorting
// their names gives their order, and each animation has an atlas index listing them as
// rectangles of one shared sheet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/Families.h"
#include "assetgen/Look.h"
#include "assetgen/Pictures.h"

namespace assetgen {

using namespace palette;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSize = 256;
constexpr Vec2 kFloor{128, 232};  // the middle of the box's bottom edge: it squashes towards it
constexpr Vec2 kMouth{128, 118};  // where the light comes out when the lid is off

struct BoxPose {
    Vec2 squash{1, 1};  // width and height factors of the whole box
    float tilt = 0;     // degrees, clockwise, about the floor point
    float lift = 0;     // pixels above the floor
    float lidRise = 0;  // pixels the lid has risen off the box
    float lidTilt = 0;  // degrees the lid has turned
    float lidOpacity = 1;
    float burst = 0;  // 0 = no light, 1 = the fullest burst
    float burstFade = 1;
};

Shape Place(const Shape& part, const BoxPose& pose) {
    return part.Scaled(pose.squash, kFloor).Turned(pose.tilt, kFloor).Moved({0, -pose.lift});
}

void DrawBody(Canvas& c, const BoxPose& pose) {
    Look{kRed, 6, 10, 0.25f}.Paint(c, Place(Shape::RoundedBox({128, 176}, {72, 56}, 14), pose));
    Look{kYellow, 4, 10, 0.3f}.Paint(c, Place(Shape::RoundedBox({128, 176}, {15, 54}, 3), pose));
}

void DrawLid(Canvas& c, const BoxPose& pose) {
    Canvas lid(kSize, kSize);
    auto place = [&](const Shape& s) {
        return Place(s.Turned(pose.lidTilt, {128, 110}).Moved({0, -pose.lidRise}), pose);
    };
    Look bow{kYellow, 5, 4, 0.35f, 0, Rgba::Hex(0xc98a00)};
    bow.Paint(lid, place(Shape::Ellipse({100, 82}, {28, 17}).Turned(-22, {100, 82})));
    bow.Paint(lid, place(Shape::Ellipse({156, 82}, {28, 17}).Turned(22, {156, 82})));
    Look{Rgba::Hex(0xff5560), 6, 7, 0.35f}.Paint(lid, place(Shape::RoundedBox({128, 110}, {82, 20}, 10)));
    Look{kYellow, 4, 6, 0.3f}.Paint(lid, place(Shape::RoundedBox({128, 110}, {16, 18}, 3)));
    bow.Paint(lid, place(Shape::Circle({128, 88}, 12)));
    c.Draw(lid, 0, 0, pose.lidOpacity);
}

void DrawBurst(Canvas& c, const BoxPose& pose) {
    if (pose.burst <= 0) return;
    float k = pose.burst, fade = pose.burstFade;
    Vec2 m = kMouth + Vec2{0, -pose.lift};
    Shape rays;
    for (int i = 0; i < 9; ++i) {
        float angle = -80.0f + 20.0f * static_cast<float>(i);
        rays = rays.Union(Shape::Polygon({m, {m.x - 9, m.y - 150 * k}, {m.x + 9, m.y - 150 * k}}).Turned(angle, m));
    }
    c.Fill(
        rays,
        [=](Vec2 p) {
            float r = std::hypot(p.x - m.x, p.y - m.y) / (150 * k + 1);
            return Rgba::Hex(0xfff3a0, 0.75f * fade * std::max(0.0f, 1.0f - r));
        },
        2.0f);
    c.Fill(Shape::Ellipse(m, {70 * k + 10, 30 * k + 6}), Rgba::Hex(0xfffbe0, 0.8f * fade), 10.0f);
    // Sparkles flying outwards from the mouth of the box.
    for (int i = 0; i < 8; ++i) {
        float angle = (-160.0f + 20.0f * static_cast<float>(i) + (i % 2 ? 8.0f : 0.0f)) * kPi / 180.0f;
        float reach = (60.0f + 14.0f * static_cast<float>(i % 3)) * k + 10;
        Vec2 at{m.x + reach * std::cos(angle), m.y + reach * std::sin(angle)};
        float size = 9.0f + 3.0f * static_cast<float>(i % 2);
        c.Fill(Shape::Star(at, size, size * 0.3f, 4, 20.0f * k), Rgba::White(fade));
    }
}

Canvas DrawBox(const BoxPose& pose) {
    Canvas c(kSize, kSize);
    // A soft shadow on the floor that shrinks as the box leaves it.
    float shadow = 1.0f - std::min(pose.lift / 40.0f, 0.6f);
    c.Fill(Shape::Ellipse({128, 240}, {80 * shadow * pose.squash.x, 10 * shadow}), Rgba{0.1f, 0.05f, 0.2f, 0.3f}, 6.0f);
    DrawBody(c, pose);
    DrawBurst(c, pose);
    DrawLid(c, pose);
    return c;
}

// Waiting to be opened: two little hops a loop, leaning one way then the other, squashing as it
// lands and its lid jiggling.
BoxPose IdlePose(float t) {
    float hop = std::fabs(std::sin(2 * kPi * t));
    float ground = (1.0f - hop) * (1.0f - hop);
    BoxPose p;
    p.lift = 9 * hop;
    p.tilt = 4 * std::sin(2 * kPi * t);
    p.squash = {1 + 0.05f * ground, 1 - 0.06f * ground};
    p.lidRise = 3 * hop;
    return p;
}

// Opening: the box crouches, springs up, the lid shoots off spinning and fades while the light
// bursts out and dies down.
BoxPose OpenPose(int frame, int frames) {
    BoxPose p;
    if (frame < 3) {
        float k = static_cast<float>(frame + 1) / 3.0f;
        p.squash = {1 + 0.1f * k, 1 - 0.14f * k};
        return p;
    }
    float k = static_cast<float>(frame - 3) / static_cast<float>(frames - 4);  // 0..1 after the crouch
    float spring = std::exp(-4 * k) * std::cos(9 * k);
    p.squash = {1 - 0.06f * spring, 1 + 0.1f * spring};
    p.lidRise = 18 + 48 * std::sqrt(k);
    p.lidTilt = 40 * k;
    p.lidOpacity = std::clamp(1.0f - (k - 0.35f) / 0.5f, 0.0f, 1.0f);
    p.burst = 0.3f + 0.7f * std::sqrt(k);
    p.burstFade = std::clamp(1.0f - (k - 0.6f) / 0.45f, 0.0f, 1.0f);
    return p;
}

// Zero-padded, so that the frames' names sort into playing order.
std::string FrameName(const std::string& atlas, int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return atlas + "_" + digits;
}

// Both animations share one sheet, "Animation/giftbox_sheet", so the prize screen loads one
// picture: frames in rows of kColumns, kGap clear pixels apart so filtering never reaches a
// neighbour, and a frame drawn twice (the idle loop passes the same pose on its way up and
// down) is stored once. Each animation's index lists its frames in playing order as rectangles.
constexpr int kColumns = 5;
constexpr int kGap = 4;

struct Frames {
    std::string atlas;
    std::vector<Canvas> frames;
};

void AddSheet(AssetSet& out, const std::vector<Frames>& animations) {
    std::vector<std::vector<uint8_t>> unique;
    std::vector<std::vector<int>> cellOf(animations.size());
    for (size_t a = 0; a < animations.size(); ++a) {
        for (const Canvas& frame : animations[a].frames) {
            auto pixels = frame.ToRgba8();
            auto same = std::find(unique.begin(), unique.end(), pixels);
            cellOf[a].push_back(static_cast<int>(same - unique.begin()));
            if (same == unique.end()) unique.push_back(std::move(pixels));
        }
    }
    const int pitch = kSize + kGap;
    const int rows = (static_cast<int>(unique.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * pitch - kGap, height = rows * pitch - kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 0);
    auto corner = [&](int cell) { return std::pair{cell % kColumns * pitch, cell / kColumns * pitch}; };
    for (size_t cell = 0; cell < unique.size(); ++cell) {
        auto [x0, y0] = corner(static_cast<int>(cell));
        for (int y = 0; y < kSize; ++y)
            std::copy_n(unique[cell].begin() + static_cast<ptrdiff_t>(y) * kSize * 4, kSize * 4,
                        sheet.begin() + (static_cast<ptrdiff_t>(y0 + y) * width + x0) * 4);
    }
    out.Add("Animation/giftbox_sheet.png", EncodePng(sheet, width, height));

    for (size_t a = 0; a < animations.size(); ++a) {
        nlohmann::ordered_json index;
        index["type"] = "SpriteAtlas";
        index["sheet"] = "Animation/giftbox_sheet";
        index["sprites"] = nlohmann::json::array();
        for (size_t i = 0; i < cellOf[a].size(); ++i) {
            auto [x, y] = corner(cellOf[a][i]);
            index["sprites"].push_back({{"name", FrameName(animations[a].atlas, static_cast<int>(i))},
                                        {"rect", {x, y, kSize, kSize}}});
        }
        out.AddText("Animation/" + animations[a].atlas + ".json", index.dump(2) + "\n");
    }
}

template <class Pose>
Frames Animation(const std::string& atlas, int frames, Pose pose) {
    Frames out{atlas, {}};
    for (int i = 0; i < frames; ++i) out.frames.push_back(DrawBox(pose(i)));
    return out;
}

}  // namespace

void MakeGiftBoxAnimations(AssetSet& out) {
    constexpr int kIdleFrames = 12, kOpenFrames = 12;
    AddSheet(out, {Animation("giftbox_idle", kIdleFrames,
                             [](int i) { return IdlePose(static_cast<float>(i) / static_cast<float>(kIdleFrames)); }),
                   Animation("giftbox_open", kOpenFrames, [](int i) { return OpenPose(i, kOpenFrames); })});
}

}  // namespace assetgen
