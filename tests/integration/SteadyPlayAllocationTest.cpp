// Once the pools are warm, a frame of play touches no heap: the bot plays a heavy level (30, and
// 64, the shipped level with the most colliders) through its pickups, coin popups and bursts, the
// heads-up display and the timed effects of magnets and speed-ups, then plays it twice more by
// Play Again, and every frame of the third run that begins and ends in play is counted (the first
// two fill the pools to what the level needs at once).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "LevelPlay.h"
#include "core/GameState.h"
#include "flow/GameController.h"
#include "player/PlayerController.h"
#include "support/AllocationCounter.h"

class SteadyPlay : public ::testing::TestWithParam<int> {};

TEST_P(SteadyPlay, AFrameOfPlayAllocatesNothingOncePoolsAreWarm) {
    const int level = GetParam();
    std::unique_ptr<AutoplayBot> bot;
    int botRun = -1;
    std::optional<testing_support::AllocationScope> scope;
    bool wasPlaying = false;
    int counted = 0, allocatingFrames = 0, coins = 0;
    long allocations = 0;
    std::string first;
    constexpr int kCounted = 2;
    const int ended = levelplay::PlayLevelAgain(level, kCounted, [&](engine::Runtime& rt, int run) {
        const long made = scope ? scope->Count() : 0;
        scope.reset();
        const GameController* game = GameController::Instance();
        const bool playing = game && game->state == GameState::Playing;
        if (run == kCounted && wasPlaying && playing) {
            ++counted;
            if (made > 0) {
                ++allocatingFrames;
                allocations += made;
                if (first.empty()) first = "frame " + std::to_string(counted) + ": " + std::to_string(made);
            }
            if (game->player) coins = game->player->CoinCollected();
        }
        wasPlaying = playing;
        if (run != botRun) {
            bot = std::make_unique<AutoplayBot>();
            botRun = run;
        }
        bot->Step(rt);
        if (run == kCounted && playing) scope.emplace();
    });
    scope.reset();
    ASSERT_EQ(ended, kCounted + 1);
    // The counted run had what a steady frame must cope with: pickups, popups and bursts.
    EXPECT_GT(coins, 10);
    EXPECT_GT(counted, 1000);
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of " << counted << " play frames allocated; first at " << first;
}

INSTANTIATE_TEST_SUITE_P(HeavyLevels, SteadyPlay, ::testing::Values(30, 64),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
