// The developer's read-out: off unless asked, then over the top-left corner with this frame's
// figures.
#include "engine/render/RenderFixture.h"

using namespace engine;
using testing_support::RenderTest;

TEST_F(RenderTest, TheDebugReadOutShowsTheFramesFiguresInTheCornerWhenAsked) {
    MakeCamera()->backgroundColor = Color::black();
    for (int i = 0; i < 3; ++i) MakeShape({float(i) - 1, 0, 0}, MakeMaterial({1, 0, 0}));
    Step();
    const platform::Image plain = Draw();
    const int calls = renderer->LastFrame().drawCalls;
    EXPECT_FALSE(renderer->DebugOverlayShown());

    renderer->SetDebugOverlay(true);
    const platform::Image shown = Draw();
    // Its panel and its text: two more calls, and the corner is no longer the background.
    EXPECT_EQ(renderer->LastFrame().drawCalls, calls + 2);
    int changed = 0;
    for (int y = H - 40; y < H; ++y)
        for (int x = 0; x < 80; ++x)
            if (Distance(Pixel(plain, {float(x), float(y), 0}), Pixel(shown, {float(x), float(y), 0})) > 20) ++changed;
    EXPECT_GT(changed, 200);
    EXPECT_EQ(Pixel(shown, {W / 2.0f, H / 2.0f, 0}).r, Pixel(plain, {W / 2.0f, H / 2.0f, 0}).r)
        << "the scene below is untouched";
}
