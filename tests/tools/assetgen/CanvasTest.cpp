// The generator's rasteriser: shapes cover the right area with soft edges, layers compose as
// "over", and pictures survive the trip through PNG unchanged in its smallest form.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "assetgen/Canvas.h"

using assetgen::Canvas;
using assetgen::Rgba;
using assetgen::Shape;
using assetgen::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float CoveredArea(const Canvas& c) {
    float sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) sum += c.Pixel(x, y).a;
    return sum;
}

}  // namespace

TEST(AssetgenCanvas, ShapesCoverTheirArea) {
    struct Case {
        const char* name;
        Shape shape;
        float area;
    };
    const Case cases[] = {
        {"circle off the pixel grid", Shape::Circle({40.3f, 39.7f}, 20), kPi * 400},
        {"rounded box", Shape::RoundedBox({40, 40}, {30, 20}, 8), 60 * 40 - (4 - kPi) * 64},
        {"triangle", Shape::Polygon({{10, 70}, {70, 70}, {40, 10}}), 0.5f * 60 * 60},
        {"concave L", Shape::Polygon({{10, 10}, {30, 10}, {30, 50}, {70, 50}, {70, 70}, {10, 70}}), 20 * 40 + 60 * 20},
        {"ring", Shape::Ring({40, 40}, 25, 5), kPi * (30 * 30 - 20 * 20)},
        {"box minus circle", Shape::RoundedBox({40, 40}, {30, 30}, 0).Minus(Shape::Circle({40, 40}, 15)),
         3600 - kPi * 225},
        {"ellipse", Shape::Ellipse({40, 40}, {30, 12}), kPi * 30 * 12},
        {"grown box", Shape::RoundedBox({40, 40}, {10, 10}, 0).Grown(5), 30 * 30 - (4 - kPi) * 25},
    };
    for (const auto& c : cases) {
        Canvas canvas(80, 80);
        canvas.Fill(c.shape, Rgba::White());
        EXPECT_NEAR(CoveredArea(canvas), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(AssetgenCanvas, EdgesAreSoftAndInsideIsSolid) {
    Canvas c(64, 64);
    c.Fill(Shape::Circle({32.25f, 32.5f}, 20), Rgba::White());
    EXPECT_FLOAT_EQ(c.Pixel(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(c.Pixel(2, 2).a, 0.0f);
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        float a = c.Pixel(x, 32).a;
        if (a > 0.05f && a < 0.95f) ++partial;
    }
    EXPECT_EQ(partial, 2);  // one soft pixel on each side of the row through the middle

    // A star's tips are inside, the notches between them are not.
    Canvas star(64, 64);
    star.Fill(Shape::Star({32, 32}, 30, 10, 5), Rgba::White());
    EXPECT_FLOAT_EQ(star.Pixel(31, 10).a, 1.0f);  // the top tip
    EXPECT_FLOAT_EQ(star.Pixel(32, 56).a, 0.0f);  // straight down falls between two tips
}

TEST(AssetgenCanvas, TurningAndScalingMoveTheShape) {
    Canvas wide(64, 64), turned(64, 64), tall(64, 64);
    wide.Fill(Shape::RoundedBox({32, 32}, {20, 6}, 0), Rgba::White());
    turned.Fill(Shape::RoundedBox({32, 32}, {20, 6}, 0).Turned(90, {32, 32}), Rgba::White());
    tall.Fill(Shape::RoundedBox({32, 32}, {6, 20}, 0), Rgba::White());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_NEAR(turned.Pixel(x, y).a, tall.Pixel(x, y).a, 1e-3f) << x << "," << y;

    // Clockwise on the picture: a mark to the right of the pivot goes below it.
    Canvas mark(64, 64);
    mark.Fill(Shape::Circle({52, 32}, 4).Turned(90, {32, 32}), Rgba::White());
    EXPECT_FLOAT_EQ(mark.Pixel(32, 52).a, 1.0f);

    Canvas squashed(64, 64);
    squashed.Fill(Shape::Circle({32, 32}, 20).Scaled({1, 0.5f}, {32, 52}), Rgba::White());
    EXPECT_NEAR(CoveredArea(squashed), kPi * 400 * 0.5f, kPi * 400 * 0.01f);
    EXPECT_FLOAT_EQ(squashed.Pixel(32, 48).a, 1.0f);  // it shrank towards the pivot below
    EXPECT_FLOAT_EQ(squashed.Pixel(32, 20).a, 0.0f);
}

TEST(AssetgenCanvas, LayersComposeOver) {
    Canvas c(4, 4);
    Shape all = Shape::RoundedBox({2, 2}, {4, 4}, 0);
    c.Fill(all, Rgba{1, 0, 0, 0.5f});
    c.Fill(all, Rgba{0, 0, 1, 0.5f});
    Rgba p = c.Pixel(1, 1);
    EXPECT_NEAR(p.a, 0.75f, 1e-6f);
    EXPECT_NEAR(p.r, 0.25f / 0.75f, 1e-6f);
    EXPECT_NEAR(p.b, 0.5f / 0.75f, 1e-6f);

    Canvas base(4, 4), layer(2, 2);
    layer.Fill(Shape::RoundedBox({1, 1}, {2, 2}, 0), Rgba::White());
    base.Draw(layer, 2, 2, 0.5f);
    EXPECT_NEAR(base.Pixel(3, 3).a, 0.5f, 1e-6f);
    EXPECT_NEAR(base.Pixel(3, 3).r, 1.0f, 1e-6f);
    EXPECT_EQ(base.Pixel(1, 1).a, 0.0f);
}

TEST(AssetgenCanvas, PngKeepsThePixelsAndBleedsColourIntoTheClearEdge) {
    Canvas c(16, 16);
    c.Fill(Shape::Circle({8, 8}, 4), Rgba::Hex(0x3ccf4e));
    c.Fill(Shape::Circle({8, 8}, 2), Rgba::Hex(0xff0000, 0.5f));
    auto rgba = c.ToRgba8();
    auto png = c.EncodePng();
    EXPECT_EQ(png, c.EncodePng());

    int w = 0, h = 0, n = 0;
    unsigned char* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), decoded));
    stbi_image_free(decoded);

    auto at = [&](int x, int y, int k) { return rgba[(static_cast<size_t>(y) * 16 + x) * 4 + k]; };
    EXPECT_EQ(at(8, 8, 3), 255);   // the half-clear red over solid green is solid
    EXPECT_EQ(at(8, 2, 3), 0);     // just outside the circle: clear...
    EXPECT_EQ(at(8, 2, 1), 0xcf);  // ...but green, so filtering at the edge stays green
    EXPECT_EQ(at(0, 15, 1), 0);    // far away: nothing
}

// Each kind of picture the game ships takes its smallest lossless PNG form; whichever it takes,
// the engine's decoder reads back exactly the pixels, and the file is smaller than stb's own.
TEST(AssetgenCanvas, PngPicksALosslessFormSmallerThanPlainRgba) {
    struct Case {
        const char* what;
        std::vector<int> colourTypes;  // the forms it may take (byte 25 of the file)
        std::function<std::array<uint8_t, 4>(int, int)> pixel;
    };
    const Case cases[] = {
        {"white glyph with soft edges", {4, 3}, [](int x, int y) { return std::array<uint8_t, 4>{255, 255, 255, static_cast<uint8_t>((x * 7 + y * 3) % 256)}; }},
        {"a few flat colours", {3}, [](int x, int y) {
             // Five colours, one see-through, scattered so that only the palette packs them well.
             const std::array<uint8_t, 4> colours[5] = {{255, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 255, 255}, {250, 250, 0, 255}, {0, 0, 0, 0}};
             return colours[(x * x * 31 + y * 17 + x * y) % 5];
         }},
        {"opaque colour gradient", {2}, [](int x, int y) { return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(x + y), 255}; }},
        {"see-through colour gradient", {6}, [](int x, int y) { return std::array<uint8_t, 4>{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(x * 3 + y)}; }},
        {"opaque grey", {0, 3}, [](int x, int y) { return std::array<uint8_t, 4>{static_cast<uint8_t>(x * y), static_cast<uint8_t>(x * y), static_cast<uint8_t>(x * y), 255}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kSize = 64;
        std::vector<uint8_t> rgba;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (uint8_t v : c.pixel(x, y)) rgba.push_back(v);
        const auto png = assetgen::EncodePng(rgba, kSize, kSize);
        ASSERT_GT(png.size(), 26u);
        EXPECT_NE(std::find(c.colourTypes.begin(), c.colourTypes.end(), png[25]), c.colourTypes.end())
            << "colour type " << int(png[25]);
        int w = 0, h = 0, n = 0;
        unsigned char* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
        ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, kSize);
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), decoded));
        stbi_image_free(decoded);
        size_t stbSize = 0;
        auto count = [](void* total, void*, int size) { *static_cast<size_t*>(total) += static_cast<size_t>(size); };
        ASSERT_TRUE(stbi_write_png_to_func(count, &stbSize, kSize, kSize, 4, rgba.data(), kSize * 4));
        EXPECT_LT(png.size(), stbSize);
    }
}
