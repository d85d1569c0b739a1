/*
 * Checks the player's progress object in memory: the limits put on its numbers, its hat event and
 * its item lists. Each test builds its own PlayerData and reads it back through the getters, so
 * none depends on another. Make supplies the usual starting player, whose numbers the expected
 * values are counted from, and HatWatcher records the events in the order they arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerData.h"

using Tessaly::Pendlow::EquipmentType;
using Tessaly::Pendlow::ItemInfo;
using Tessaly::Pendlow::PlayerData;

namespace {

// Item 0 alone starts unlocked, so a higher index gives a test something still to unlock.
std::vector<ItemInfo> Items(int n) {
    std::vector<ItemInfo> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back("item" + std::to_string(i), nullptr, nullptr, nullptr, engine::Color::white(), i == 0);
    return list;
}

// Starts at level 3 with 5 unlocked, character 0, cube 1 and hat 0 chosen, and both bonus levels
// at 2.
PlayerData Make(int coin = 100) { return PlayerData(coin, 3, 5, Items(2), 0, Items(3), 1, Items(4), 0, 0, 2, 2); }

struct HatWatcher {
    std::vector<EquipmentType> seen;
    void OnEquipmentChanged(EquipmentType t) { seen.push_back(t); }
};

}  // namespace

TEST(PlayerData, ConstructorClampsNumbersAndTakesListsAsGiven) {
    PlayerData d(-5, 0, -3, Items(2), 7, {}, 0, Items(1), -1, 12, 0, 0);
    EXPECT_EQ(d.Coin(), 0);
    EXPECT_EQ(d.CurrentLevel(), 1);
    EXPECT_EQ(d.UnlockedLevel(), 1);
    EXPECT_EQ(d.CubeBonusLevel(), 1);
    EXPECT_EQ(d.CoinBonusLevel(), 1);
    EXPECT_EQ(d.CurrentCharacter(), 7);  // unchecked
    EXPECT_EQ(d.CurrentHat(), -1);
    EXPECT_EQ(d.LastGiftBoxIndex(), 12);
    EXPECT_EQ(d.CharacterCount(), 2);
    EXPECT_EQ(d.CubeCount(), 0);  // a category without a list counts 0
    EXPECT_EQ(d.HatCount(), 1);
}

TEST(PlayerData, CoinsNeverGoBelowZeroButHaveNoCeiling) {
    struct Case {
        int balance, reduce, expected;
    };
    // The last case takes away INT32_MIN: the exact result, 2147483648, does not fit an int, and
    // the balance must stay at 0.
    for (auto c : {Case{200, 300, 0}, Case{200, 200, 0}, Case{200, 50, 150}, Case{0, INT32_MIN, 0}}) {
        PlayerData d = Make(c.balance);
        d.ReduceCoin(c.reduce);
        EXPECT_EQ(d.Coin(), c.expected) << c.balance << " - " << c.reduce;
    }
    PlayerData d = Make(INT32_MAX - 10);
    d.AddCoin(SafeInt(10));
    EXPECT_EQ(d.Coin(), INT32_MAX);
    d.AddCoin(SafeInt(-5000));  // the shop pays through a negative counter
    EXPECT_EQ(d.Coin(), INT32_MAX - 5000);
}

TEST(PlayerData, HatEventOnlyWhenTheHatChanges) {
    PlayerData d = Make();
    HatWatcher w;
    d.AddListener(&w, &HatWatcher::OnEquipmentChanged);

    d.SetCurrentHat(0);  // already worn
    EXPECT_TRUE(w.seen.empty());
    d.SetCurrentHat(2);
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_EQ(w.seen[0], EquipmentType::Hat);
    EXPECT_EQ(d.CurrentHat(), 2);

    // Make starts with cube 1 and character 0, so both calls are real changes and the silence is
    // not due to an equal value.
    d.SetCurrentCube(2);
    d.SetCurrentCharacter(1);
    EXPECT_EQ(w.seen.size(), 1u);  // cubes and characters raise nothing

    d.RemoveListener(&w, &HatWatcher::OnEquipmentChanged);
    d.SetCurrentHat(3);
    EXPECT_EQ(w.seen.size(), 1u);

    PlayerData quiet = Make();
    quiet.SetCurrentHat(1);  // nobody listening: nothing happens
    EXPECT_EQ(quiet.CurrentHat(), 1);
}

TEST(PlayerData, UnlockedLevelNeverDecreasesAndUpgradesCountUp) {
    PlayerData d = Make();
    // 2 is below the 5 already unlocked and is ignored, while 9 is above it and taken.
    d.SetUnlockedLevel(2);
    EXPECT_EQ(d.UnlockedLevel(), 5);
    d.SetUnlockedLevel(9);
    EXPECT_EQ(d.UnlockedLevel(), 9);
    d.SetCurrentLevel(4);
    EXPECT_EQ(d.CurrentLevel(), 4);

    d.UpgradeCubeBonus();
    d.UpgradeCubeBonus();
    d.UpgradeCoinBonus();
    EXPECT_EQ(d.CubeBonusLevel(), 4);
    EXPECT_EQ(d.CoinBonusLevel(), 3);
}

TEST(PlayerData, UnlockingActsOnTheListElement) {
    PlayerData d = Make();
    // An ItemInfo copy carries its own unlocked state, so code that unlocks must work on the
    // element inside the list.
    ItemInfo copy = d.CubeItems()[2];
    copy.Unlock();
    EXPECT_FALSE(d.CubeItems()[2].Unlocked());
    d.CubeItems()[2].Unlock();
    EXPECT_TRUE(d.CubeItems()[2].Unlocked());
}
