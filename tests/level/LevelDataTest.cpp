/*
 * Checks the seven optional lists that make up a level. A list is absent until it is created with
 * a fixed number of slots, and records are then put into slots by index. A table of member
 * pointers runs the same steps over each category, so a method wired to the wrong list shows up.
 * Adding to a slot that does not exist must leave the level unchanged and log a message.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "level/LevelData.h"

using Tessaly::Pendlow::PrefabData;

namespace {

// Ties together the create, add and read methods that must all work on one list; the name labels a
// failure.
struct Category {
    const char* name;
    void (LevelData::*create)(std::size_t);
    void (LevelData::*add)(std::size_t, const PrefabData&);
    const LevelData::PrefabList& (LevelData::*list)() const;
};

// A new category in LevelData needs a row here, or neither the loop nor Filled will notice it.
const Category kCategories[] = {
    {"segments", &LevelData::CreateSegmentList, &LevelData::AddSegemnt, &LevelData::Segments},
    {"obstacles", &LevelData::CreateObstacleList, &LevelData::AddObstacle, &LevelData::Obstacles},
    {"cubes", &LevelData::CreateCubeList, &LevelData::AddCube, &LevelData::Cubes},
    {"coins", &LevelData::CreateCoinList, &LevelData::AddCoin, &LevelData::Coins},
    {"items", &LevelData::CreateItemList, &LevelData::AddItem, &LevelData::Items},
    {"traps", &LevelData::CreateTrapList, &LevelData::AddTrap, &LevelData::Traps},
    {"decors", &LevelData::CreateDecorList, &LevelData::AddDecor, &LevelData::Decors},
};

// Counts the lists that exist, even if their slots are still default records; a result of 1 after
// one create rules out a second list being touched.
int Filled(const LevelData& level) {
    int n = 0;
    for (const Category& c : kCategories) n += (level.*c.list)().has_value();
    return n;
}

}  // namespace

// Each category's operations reach that category's list and no other.
TEST(LevelData, CreateOnceThenAddIntoSlots) {
    PrefabData record;
    record.position = {1, 2, 3};
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.name);
        LevelData level;
        EXPECT_FALSE((level.*c.list)().has_value());
        (level.*c.create)(3);
        EXPECT_EQ(Filled(level), 1);
        ASSERT_EQ((level.*c.list)()->size(), 3u);
        (level.*c.add)(1, record);
        (level.*c.create)(5);  // an existing list is kept as it is
        // Still three slots with the record in slot 1: the second create neither resized nor
        // cleared the list. Slot 0 was never written and equals a default record.
        const auto& list = *(level.*c.list)();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], PrefabData{});
        EXPECT_EQ(list[1], record);
    }
}

// Two ways to miss: the list was never created, or the index is past its end. Adding does not
// create or grow a list, and the message tells the two apart.
TEST(LevelData, AddingOutsideTheListChangesNothing) {
    engine::Debug::ClearLines();
    LevelData level;
    level.AddCoin(0, PrefabData{});
    EXPECT_FALSE(level.Coins().has_value());
    EXPECT_TRUE(engine::Debug::Contains("no slot 0 in coins (the list is absent)"));
    level.CreateCubeList(2);
    // Two slots are numbered 0 and 1, so 2 is the first index outside.
    level.AddCube(2, PrefabData{});
    EXPECT_EQ(level.Cubes()->size(), 2u);
    EXPECT_TRUE(engine::Debug::Contains("no slot 2 in cubes (it has 2)"));
}
