// The human model plays a level through the touch input: a seed repeats its run exactly, and
// another seed plays it another way.
#include <gtest/gtest.h>

#include "HumanPlayer.h"
#include "integration/LevelRun.h"

namespace {
testing_support::LevelRunResult Play(int level, uint32_t seed, int* decisions = nullptr) {
    HumanPlayer human(seed);
    auto run = testing_support::PlayLevel(level, [&](engine::Runtime& rt, double) { human.Step(rt); });
    if (decisions) *decisions = human.Decisions();
    return run;
}
}  // namespace

TEST(HumanPlayer, ASeedRepeatsItsRunAndAnotherSeedPlaysOtherwise) {
    int decisions = 0;
    const auto a = Play(1, 5, &decisions);
    const auto b = Play(1, 5);
    ASSERT_TRUE(a.finished);
    EXPECT_TRUE(a.won) << "level 1 has nothing to avoid";
    EXPECT_GT(a.multiplier, 2) << "it steered into cubes";
    // Decisions come a reaction time apart (0.2 to 0.35 s) through the whole run.
    EXPECT_GE(decisions, static_cast<int>(a.runSeconds / 0.35));
    EXPECT_LE(decisions, static_cast<int>(a.runSeconds / 0.2) + 2);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.multiplier, b.multiplier);
    EXPECT_EQ(a.riderOffset, b.riderOffset);
    EXPECT_DOUBLE_EQ(a.runSeconds, b.runSeconds);

    bool differs = false;
    for (uint32_t seed : {6u, 7u, 8u}) {
        const auto c = Play(1, seed);
        differs = differs || c.coins != a.coins || c.riderOffset != a.riderOffset || c.multiplier != a.multiplier;
    }
    EXPECT_TRUE(differs) << "the aim's error and the reaction times are drawn from the seed";
}
