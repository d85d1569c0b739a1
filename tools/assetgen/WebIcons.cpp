// The game's icon for a phone's home screen when the browser version is installed: a stack of
// three cubes with the rider's coin above them on the sky of the game, filling the whole square
// so the phone may cut it to any shape (the middle four fifths hold everything that matters).
#include <string>

#include "assetgen/Families.h"
#include "assetgen/Look.h"
#include "assetgen/Pictures.h"

namespace assetgen {

using namespace palette;

namespace {

// Drawn on a 512 grid and scaled, so every size is drawn afresh at its own resolution.
Canvas AppIcon(int size) {
    const float k = static_cast<float>(size) / 512.0f;
    auto at = [k](float x, float y) { return Vec2{x * k, y * k}; };
    Canvas c(size, size);
    c.Fill(Shape::RoundedBox(at(256, 256), at(256, 256), 0), [k](Vec2 p) {
        float t = p.y / (512 * k);
        return Rgba{0.36f + 0.34f * t, 0.70f + 0.20f * t, 1.0f, 1.0f};  // deeper blue overhead
    });
    // The road's shadow under the stack.
    c.Fill(Shape::Ellipse(at(256, 420), at(120, 18)), Rgba{0.1f, 0.2f, 0.45f, 0.35f}, 8 * k);
    const Rgba cubes[3] = {kOrange, kGreen, kPurple};
    for (int i = 0; i < 3; ++i) {
        float y = 372 - 78.0f * static_cast<float>(i);
        Look{cubes[i], 7 * k, 14 * k, 0.3f}.Paint(c, Shape::RoundedBox(at(256, y), at(78, 38), 14 * k));
    }
    Look{kGold, 8 * k, 10 * k, 0.4f, 0, Rgba::Hex(0xb36b00)}.Paint(c, Shape::Circle(at(256, 136), 62 * k));
    c.Fill(Shape::Star(at(256, 134), 30 * k, 13 * k, 5), Rgba::Hex(0xffe27a));
    return c;
}

}  // namespace

void MakeWebIcons(AssetSet& out) {
    for (int size : {192, 512}) AddPng(out, "icon-" + std::to_string(size), AppIcon(size));
}

}  // namespace assetgen
