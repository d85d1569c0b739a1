// Once the pools are warm, a frame of play touches no heap: the bot plays a heavy level (30, and
// 64, the shipped level with the most colliders) through its pickups, coin popups and bursts, the
// heads-up display and the timed effects of magnets and speed-ups, then plays it twice more by
// Play Again, and every frame of the third run that begins and ends in play is counted (the first
// two fill the pools to what the level needs at once). FirstPlay below asks more of the level's
// load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "LevelPlay.h"
#include "core/GameState.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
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

// Nothing warm to lean on: the level's load makes all the pool can be asked for, so the very first
// run of a session makes no cube, burst or popup once it has started, and neither does a later
// run that goes further than any before it (more coins, more popups, more bursts than the pools
// have yet held). For a record run, the first run's steering stops early so that it takes little.
// The heap allocations of those frames are written to the test's record ("allocations",
// "most_in_one_frame"): what is left there is not the pools'.
struct FreshRun {
    int level;
    bool afterShortRun;  // count the second run, after a first one cut short; else the first
};

class FirstPlay : public ::testing::TestWithParam<FreshRun> {};

TEST_P(FirstPlay, NoFrameOfPlayGrowsThePools) {
    const FreshRun param = GetParam();
    const int countedRun = param.afterShortRun ? 1 : 0;
    constexpr int kSteeredFrames = 240;  // of the short run
    std::unique_ptr<AutoplayBot> bot;
    int botRun = -1, playFrames = 0;
    std::optional<testing_support::AllocationScope> scope;
    bool wasPlaying = false;
    int counted = 0, grewAt = 0;
    int coins[2] = {0, 0};
    long allocations = 0, most = 0;
    std::size_t pooled = 0;
    // Everything the pool holds, in use or free.
    auto poolSize = [] {
        const ObjectPooler* pool = ObjectPooler::Instance();
        return pool ? pool->cubePooler.size() + pool->PooledEffects().size() : 0;
    };
    const int ended = levelplay::PlayLevelAgain(param.level, countedRun, [&](engine::Runtime& rt, int run) {
        const long made = scope ? scope->Count() : 0;
        scope.reset();
        const GameController* game = GameController::Instance();
        const bool playing = game && game->state == GameState::Playing;
        if (run == countedRun && wasPlaying && playing) {
            ++counted;
            allocations += made;
            most = std::max(most, made);
            if (poolSize() != pooled && grewAt == 0) grewAt = counted;
        }
        if (playing && game->player) coins[run] = game->player->CoinCollected();
        wasPlaying = playing;
        if (run != botRun) {
            bot = std::make_unique<AutoplayBot>();
            botRun = run;
            playFrames = 0;
        }
        if (playing) ++playFrames;
        const bool cutShort = param.afterShortRun && run == 0 && playing && playFrames > kSteeredFrames;
        if (!cutShort) bot->Step(rt);
        if (run == countedRun && playing) {
            pooled = poolSize();
            scope.emplace();
        }
    });
    scope.reset();
    RecordProperty("allocations", std::to_string(allocations));
    RecordProperty("most_in_one_frame", std::to_string(most));
    ASSERT_EQ(ended, countedRun + 1);
    EXPECT_GT(coins[countedRun], 10);
    if (param.afterShortRun) {
        EXPECT_GT(coins[1], coins[0]) << "the counted run did not beat the first";
    }
    EXPECT_GT(counted, 300);
    EXPECT_EQ(grewAt, 0) << "the pool grew in frame " << grewAt << " of " << counted << " in play";
}

INSTANTIATE_TEST_SUITE_P(HeavyLevels, FirstPlay,
                         ::testing::Values(FreshRun{30, false}, FreshRun{64, false}, FreshRun{64, true}),
                         [](const ::testing::TestParamInfo<FreshRun>& info) {
                             return "Level" + std::to_string(info.param.level) + (info.param.afterShortRun ? "RecordRun" : "");
                         });
