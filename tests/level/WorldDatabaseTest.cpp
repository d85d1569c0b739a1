// The worlds: which world a level lies in, and the shipped list of ten with a look and a name in
// every language of the game.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/EngineTest.h"

#include "engine/Resources.h"
#include "level/EnviromentSetting.h"
#include "level/WorldDatabase.h"

using Tessaly::Pendlow::WorldDatabase;
using testing_support::EngineTest;

namespace {

// Levels count from 1 and world indices from 0, ten levels to a world, so level 10 still lies in
// index 0 and level 11 opens index 1; level 0 is held at index 0 as well. WorldNumber is one more
// than the index: level 95 lies in index 9, number 10. FirstLevel and LastLevel take the index, so
// 2 gives 21 to 30. Level 101 gives index 10, so WorldIndex does not stop at the tenth world.
TEST(WorldIndexTest, TenLevelsAWorld) {
    struct Case {
        int level, index;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2}, Case{100, 9}, Case{101, 10}})
        EXPECT_EQ(WorldDatabase::WorldIndex(c.level), c.index) << c.level;
    EXPECT_EQ(WorldDatabase::WorldNumber(95), 10);
    EXPECT_EQ(WorldDatabase::FirstLevel(2), 21);
    EXPECT_EQ(WorldDatabase::LastLevel(2), 30);
}

class ShippedWorldsTest : public EngineTest {};

TEST_F(ShippedWorldsTest, TenWorldsEachWithItsOwnLookAndANameInEveryLanguage) {
    const WorldDatabase* worlds = WorldDatabase::Load();
    ASSERT_NE(worlds, nullptr);
    ASSERT_EQ(worlds->worlds.size(), 10u);
    EXPECT_EQ(worlds->For(250), &worlds->worlds.back());  // past the last world: the last one
    std::set<std::string> envs, terrains;
    std::set<const engine::Material*> skies;
    for (const auto& w : worlds->worlds) {
        ASSERT_NE(w.enviroment, nullptr) << w.nameKey;
        envs.insert(w.enviroment->Name());
        // A world without a terrain prefab adds the empty name, so two such worlds would collapse
        // into one entry and miss the count of ten.
        terrains.insert(w.enviroment->terrainPrefab ? w.enviroment->terrainPrefab->Name() : "");
        EXPECT_GE(w.enviroment->dercoPrefab.size(), 2u) << w.nameKey;
        ASSERT_NE(w.skybox, nullptr) << w.nameKey;
        skies.insert(w.skybox);
    }
    EXPECT_EQ(envs.size(), 10u);
    EXPECT_EQ(terrains.size(), 10u);
    EXPECT_EQ(skies.size(), 10u);
    // Every table of texts names every world.
    const std::filesystem::path texts = std::filesystem::path(engine::Resources::Root()) / "Localization";
    std::set<std::string> languages;
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& entry : std::filesystem::directory_iterator(texts)) {
        const std::string file = entry.path().filename().string();
        // The language is what stands before the first dot, so a file named en.json gives en, and
        // files that share that part pool their keys.
        const std::string lang = file.substr(0, file.find('.'));
        languages.insert(lang);
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        for (auto it = table.begin(); it != table.end(); ++it) keys[lang].insert(it.key());
    }
    // With no tables at all the loops below would check nothing and pass.
    ASSERT_FALSE(languages.empty());
    for (const std::string& lang : languages) {
        for (const auto& w : worlds->worlds) EXPECT_TRUE(keys[lang].count(w.nameKey)) << lang << " " << w.nameKey;
        for (const char* term : {"k_world", "k_level_of_world"}) EXPECT_TRUE(keys[lang].count(term)) << lang << " " << term;
    }
}

}  // namespace
