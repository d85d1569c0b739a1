// The validator's runs: the streams of attempts never share one, and a measurement shared out
// among worker processes plays exactly what one process plays, the upgrades bought level by
// level from the coins of the levels before.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <unordered_set>

#include "Economy.h"
#include "LevelRuns.h"
#include "engine/platform/FileSystem.h"

using validator::HumanSeed;

TEST(LevelRuns, TheStreamsNeverShareAnAttempt) {
    std::unordered_set<unsigned> seen;
    size_t made = 0;
    for (unsigned stream : {validator::kTrainStream, validator::kHoldoutStream, 3u, validator::kMostStream})
        for (int level = 1; level <= 400; ++level)
            for (int attempt = 1; attempt <= 300; ++attempt) {
                seen.insert(HumanSeed(stream, level, attempt));
                ++made;
            }
    EXPECT_EQ(seen.size(), made) << "two attempts of the streams, levels and numbers played with one seed";
    for (int attempt : {1, 100, validator::kMostAttempts})
        EXPECT_EQ(seen.count(HumanSeed(validator::kHoldoutStream, validator::kMostLevel, attempt)), 0u);
    EXPECT_NE(HumanSeed(validator::kTrainStream, 7, validator::kMostAttempts),
              HumanSeed(validator::kHoldoutStream, 7, validator::kMostAttempts));
}

TEST(LevelRuns, WorkersPlayWhatOneProcessPlaysWithTheUpgradesBought) {
    // Silent, as the validator plays: a sound thread caught mid-lock by a fork would hold a worker
    // up for good.
    setenv("PENDLOW_AUDIO", "off", 1);
    const std::string data = engine::platform::DataDir();
    validator::EconomyRules rules;
    // Cheap upgrades, so the first levels' coins buy some.
    rules.cubePrices = {20, 20, 20};
    rules.coinPrices = {20, 20};
    validator::MeasurePlan plan;
    plan.levels = {1, 2, 3};
    plan.attempts = 3;
    plan.players = {"average", "better"};
    plan.bought = true;
    plan.oneCube = true;
    plan.dataDir = data;
    const validator::Measurement alone = validator::Measure(plan, rules);
    plan.jobs = 3;
    const validator::Measurement shared = validator::Measure(plan, rules);

    for (const validator::Measurement* m : {&alone, &shared}) {
        ASSERT_EQ(m->expert.size(), 3u);
        ASSERT_EQ(m->humans.size(), 2u);
        for (int level : plan.levels) {
            EXPECT_TRUE(m->expert.at(level).won) << level;
            EXPECT_EQ(m->humans[0].at(level).size(), 3u);
            EXPECT_EQ(m->humans[1].at(level).size(), 3u);
            EXPECT_EQ(m->oneCube.at(level).size(), 3u);
        }
        EXPECT_EQ(m->kits.at(1).cubeLevel, 1);
        EXPECT_EQ(m->kits.at(1).coinLevel, 1);
        // Level 1 pays far more than 20: level 2 is played with at least a cube and a road more.
        EXPECT_GE(m->kits.at(2).cubeLevel, 2);
        EXPECT_GE(m->kits.at(2).coinLevel, 2);
        EXPECT_FALSE(m->wallet.Purchases().empty());
    }
    for (int level : plan.levels) {
        EXPECT_EQ(alone.kits.at(level).cubeLevel, shared.kits.at(level).cubeLevel);
        EXPECT_EQ(alone.kits.at(level).coinLevel, shared.kits.at(level).coinLevel);
        for (size_t p = 0; p < 2; ++p)
            for (size_t a = 0; a < 3; ++a) {
                const auto& x = alone.humans[p].at(level)[a];
                const auto& y = shared.humans[p].at(level)[a];
                EXPECT_EQ(x.won, y.won);
                EXPECT_EQ(x.coins, y.coins) << "level " << level << " player " << p << " attempt " << a + 1;
                EXPECT_EQ(x.multiplier, y.multiplier);
            }
    }
    EXPECT_DOUBLE_EQ(alone.wallet.Earned(), shared.wallet.Earned());
}

TEST(LevelRuns, TheWalletBuysEachUpgradeWhenAffordableInTurn) {
    validator::EconomyRules rules;
    rules.cubePrices = {100, 200, 999};  // levels 1 to 3
    rules.coinPrices = {150, 777};       // levels 1 and 2
    rules.giftPrizes = {10, 30};         // three boxes of 20 on average
    rules.giftEvery = 2;
    validator::Wallet w(rules);
    w.Won(1, 90);  // not yet
    EXPECT_TRUE(w.Purchases().empty());
    w.Won(2, 20);  // 110 and a gift box of 60: cubes 2 (100), then the road's turn at 150: 70 left
    ASSERT_EQ(w.Purchases().size(), 1u);
    EXPECT_TRUE(w.Purchases()[0].cubes);
    EXPECT_EQ(w.Purchases()[0].afterLevel, 2);
    EXPECT_DOUBLE_EQ(w.FromGiftBoxes(), 60);
    w.Won(3, 300);  // 370: the road (150), then cubes 3 (200): 20 left
    ASSERT_EQ(w.Purchases().size(), 3u);
    EXPECT_FALSE(w.Purchases()[1].cubes);
    EXPECT_TRUE(w.Purchases()[2].cubes);
    EXPECT_EQ(w.Owned().cubeLevel, 3);
    EXPECT_EQ(w.Owned().coinLevel, 2);
    w.Won(5, 5000);  // both at their tops: nothing more to buy
    EXPECT_EQ(w.Purchases().size(), 3u);
    EXPECT_DOUBLE_EQ(w.Spent(), 450);
    EXPECT_DOUBLE_EQ(w.Balance(), 90 + 20 + 60 + 300 + 5000 - 450);
}
