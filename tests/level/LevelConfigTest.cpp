/*
 * Loads level configurations written as JSON into a temporary resources folder and compares the
 * typed records that come out. One file fills all the lists at once, with a template beside it so
 * that a prefab path can be resolved; a second file holds a field its record lacks and must be
 * refused with an error. The folder has to exist before the first load, since the loads read from
 * it.
 */
#include "level/LevelConfig.h"
#include "support/EngineTest.h"

using testing_support::TempResources;

// Templates named by the records load only with a running engine.
class LevelConfigTest : public testing_support::EngineTest {};

TEST_F(LevelConfigTest, ReadsItsTypedRecords) {
    TempResources res;
    res.Write("Prefabs/Segment_Road.json", R"({"type": "Template", "root": {"name": "Segment_Road"}})");
    res.Write("Configs/Level1.json", R"({"type": "LevelConfig",
        "roads": [{"prefab": "Prefabs/Segment_Road", "position": [0, 0, 30], "rotation": [0, 90, 0], "scale": [-1, 1, 2]}],
        "obstacles": [{"position": [1, 0, 40]}],
        "cubes": [{"position": [-1, 0, 20]}],
        "coins": [{"position": [0, 0.5, 12], "rotation": [0, 45, 0]}],
        "items": [{"type": 2, "position": [0, 0.5, 35]}],
        "enviroment": "Enviroments/Desert",
        "dercoObjects": [{"position": [-8, 0, 30], "scale": [2, 2, 2]}]})");
    const LevelConfig* config = engine::Resources::Load<LevelConfig>("Configs/Level1");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->roads.size(), 1u);
    // Loading the same path again gives the same template, so comparing pointers shows that the
    // text path was resolved to the shared object.
    EXPECT_EQ(config->roads[0].prefab, engine::Resources::Load<engine::Template>("Prefabs/Segment_Road"));
    EXPECT_EQ(config->roads[0].position, engine::Vector3(0, 0, 30));
    EXPECT_EQ(config->roads[0].rotation, engine::Vector3(0, 90, 0));
    EXPECT_EQ(config->roads[0].scale, engine::Vector3(-1, 1, 2));
    // The obstacle names no prefab: the field may be left out and then stays null, which is not an
    // error.
    EXPECT_EQ(config->obstacles.at(0).prefab, nullptr);
    EXPECT_EQ(config->cubes.at(0).position, engine::Vector3(-1, 0, 20));
    EXPECT_EQ(config->coins.at(0).rotation, engine::Vector3(0, 45, 0));
    // The file holds the number 2, so renumbering the enumerators would change what existing files
    // mean.
    EXPECT_EQ(config->items.at(0).type, Tessaly::Pendlow::CollectableType::SpeedUp);
    EXPECT_EQ(config->enviroment, "Enviroments/Desert");
    EXPECT_EQ(config->dercoObjects.at(0).scale, engine::Vector3(2, 2, 2));

    // A field the records do not have is refused with the file and the entry.
    res.Write("Configs/Bad.json", R"({"type": "LevelConfig", "coins": [{"scale": [1, 1, 1]}]})");
    // Coins have no scale although roads and decor do, so fields are checked per record type. FAIL
    // ends the test if the load does not throw.
    try {
        engine::Resources::Load<LevelConfig>("Configs/Bad");
        FAIL() << "an unknown field was accepted";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown field 'scale' of ObjectInfo"), std::string::npos) << e.what();
    }
}
