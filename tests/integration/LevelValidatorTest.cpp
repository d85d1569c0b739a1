// Every shipped level is played to the end by the autoplay bot in the real play scene, headless
// at full speed, and must be won: a level the bot cannot win is a level a player may not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AutoplayBot.h"
#include "integration/LevelRun.h"

namespace {

int ShippedLevels() {
    int n = 0;
    while (std::filesystem::exists(std::string(PENDLOW_SOURCE_RESOURCES) + "/Lvl/lvl_" + std::to_string(n + 1) + ".json"))
        ++n;
    return n;
}

class LevelValidator : public ::testing::TestWithParam<int> {};

TEST_P(LevelValidator, TheBotWinsTheLevel) {
    const int level = GetParam();
    AutoplayBot bot;
    auto run = testing_support::PlayLevel(level, [&](engine::Runtime& rt, double) { bot.Step(rt); });
    ASSERT_TRUE(run.started) << "level " << level << " did not come up";
    ASSERT_TRUE(run.finished) << "level " << level << " did not end within the time";
    std::printf("level %d: %s, coins %d, multiplier %d, stack %d, %.1f s\n", level, run.won ? "won" : "lost",
                run.coins, run.multiplier, run.stack, run.runSeconds);
    EXPECT_TRUE(run.won) << "level " << level << " lost at " << run.riderPosition.x << " " << run.riderPosition.z
                         << " with " << run.stack << " cubes";
    EXPECT_GT(run.multiplier, 0) << "a won run reaches the finish's rows";
    // Levels are meant to take 20 to 60 seconds of play before the finish's rows.
    EXPECT_GE(run.runSeconds, 15) << "level " << level;
    EXPECT_LE(run.runSeconds, 70) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelValidator, ::testing::Range(1, ShippedLevels() + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
