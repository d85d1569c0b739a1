// Pins the look: a frame of the Showcase scene (sky, fog, lighting, blob shadows, transparency,
// particles, the HUD, bloom and vignette) against the committed picture tests/golden/showcase.png.
// Small differences between GL drivers pass; a changed look fails with the count of pixels that
// differ and a diff picture written beside the test run.
//
// After a deliberate change of the look, write the new picture and commit it:
//   PENDLOW_UPDATE_GOLDEN=1 build/pendlow_tests --gtest_filter='Golden*'
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Random.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

const std::string kGolden = std::string(PENDLOW_SOURCE_RESOURCES) + "/../tests/golden/showcase.png";
// A pixel differs when a channel is off by more than this (of 255)...
constexpr int kChannelTolerance = 16;
// ...and the frame differs when more than this share of its pixels do.
constexpr double kPixelShare = 0.005;

struct Comparison {
    int mismatched = 0;
    platform::Image diff;  // the frame darkened, mismatching pixels in magenta
};

Comparison Compare(const platform::Image& actual, const platform::Image& expected) {
    Comparison c;
    c.diff = actual;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.At(x, y);
            const uint8_t* e = expected.At(x, y);
            uint8_t* d = &c.diff.rgba[(static_cast<size_t>(y) * actual.width + x) * 4];
            bool off = false;
            for (int k = 0; k < 3; ++k) off |= std::abs(int(a[k]) - int(e[k])) > kChannelTolerance;
            c.mismatched += off;
            for (int k = 0; k < 3; ++k) d[k] = off ? (k == 1 ? 0 : 255) : static_cast<uint8_t>(a[k] / 4);
            d[3] = 255;
        }
    return c;
}

bool ReadPng(const std::string& path, platform::Image& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

TEST(GoldenImage, ComparisonCountsThePixelsBeyondTheTolerance) {
    platform::Image a{4, 1, std::vector<uint8_t>(16, 100)}, b = a;
    b.rgba[0] += kChannelTolerance;      // within
    b.rgba[5] += kChannelTolerance + 1;  // beyond
    b.rgba[14] -= 100;                   // beyond
    const Comparison c = Compare(a, b);
    EXPECT_EQ(c.mismatched, 2);
    EXPECT_EQ(c.diff.At(1, 0)[0], 255);
    EXPECT_EQ(c.diff.At(0, 0)[0], 25);
}

TEST_F(RenderTest, GoldenShowcaseFrameMatchesThePinnedPicture) {
    QualitySettings::SetQualityLevel(2);
    Random::InitState(7);
    rt->LoadScene("Showcase");
    Step(45);  // the sparkles are out and the rider is mid-breath
    const platform::Image frame = Draw();

    if (std::getenv("PENDLOW_UPDATE_GOLDEN")) {
        std::string why;
        ASSERT_TRUE(frame.WritePng(kGolden, &why)) << why;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    platform::Image golden;
    ASSERT_TRUE(ReadPng(kGolden, golden)) << "no golden picture at " << kGolden;
    ASSERT_EQ(golden.width, frame.width);
    ASSERT_EQ(golden.height, frame.height);
    const Comparison c = Compare(frame, golden);
    const int allowed = static_cast<int>(kPixelShare * frame.width * frame.height);
    if (c.mismatched > allowed) {
        const std::string diffPath = std::filesystem::absolute("showcase.diff.png").string();
        const std::string actualPath = std::filesystem::absolute("showcase.actual.png").string();
        c.diff.WritePng(diffPath);
        frame.WritePng(actualPath);
        ADD_FAILURE() << c.mismatched << " pixels differ from the golden picture (at most " << allowed
                      << " may); diff: " << diffPath << ", frame: " << actualPath;
    }
}
