/*
 * Checks that the shipped cube and coin upgrade tables have at least eight entries, open at a
 * price of 400 or less and rise strictly from entry to entry.
 */
#include "engine/Resources.h"
#include "ui/LevelUpgradeInfo.h"

#include <gtest/gtest.h>

TEST(LevelUpgradeInfo, ShippedTablesAreLongEnoughAndGetDearer) {
    const auto* info = engine::Resources::Load<Tessaly::Pendlow::LevelUpgradeInfo>("LevelUpgradeInfo");
    ASSERT_NE(info, nullptr);
    for (const auto* table : {&info->cubeUpgradeLevel, &info->coinUpgradeLevel}) {
        // Ends the test on a short table, as front() needs an entry.
        ASSERT_GE(table->size(), 8u);
        EXPECT_LE(table->front().price, 400);  // the first upgrade is within reach after a few levels
        for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i].price, (*table)[i - 1].price);
    }
}
