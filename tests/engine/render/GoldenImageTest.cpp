// Pins the look: a frame of the Showcase scene (sky, fog, lighting, blob shadows, transparency,
// particles, the HUD, bloom and vignette) against the committed picture tests/golden/showcase.png.
// Small differences between GL drivers pass; a changed look fails with the count of pixels that
// differ and a diff picture written beside the test run.
//
// After a deliberate change of the look, write the new picture and commit it:
//   PENDLOW_UPDATE_GOLDEN=1 build/pendlow_tests --gtest_filter='Golden*'
#include "engine/Random.h"
#include "engine/render/RenderFixture.h"
#include "support/GoldenImage.h"

using namespace engine;
using namespace testing_support;

TEST(GoldenImage, ComparisonCountsThePixelsBeyondTheTolerance) {
    platform::Image a{4, 1, std::vector<uint8_t>(16, 100)}, b = a;
    b.rgba[0] += kGoldenChannelTolerance;      // within
    b.rgba[5] += kGoldenChannelTolerance + 1;  // beyond
    b.rgba[14] -= 100;                         // beyond
    const GoldenComparison c = CompareToGolden(a, b);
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
    if (ExpectMatchesGolden(frame, "showcase")) GTEST_SKIP() << "wrote " << GoldenPath("showcase");
}
