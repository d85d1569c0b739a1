// The loader keeps its template map for the life of the process; CTest runs every test in a
// process of its own, so each test builds its map from its own resources.
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "level/LevelLoader.h"
#include "support/EngineTest.h"

using engine::Vector3;
using Tessaly::Pendlow::CollectableType;
using Tessaly::Pendlow::PrefabData;

namespace {

// Each test gets a small resources folder with five templates and a map that lists them. Tests add
// level files, load them by number, and compare the records and the logged reports.
class LevelLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Segment_Road", "Segment_Corner", "Obstacle_Gate", "Box", "Magnet"})
            Prefab(name, name);
        res.Write("PrefabMapper.json", R"({"type": "PrefabMapper", "mapper": ["Prefabs/Segment_Road",
            "Prefabs/Segment_Corner", "Prefabs/Obstacle_Gate", "Prefabs/Box", "Prefabs/Magnet"]})");
    }
    // File name and root name are separate because the loader looks templates up by root name; the
    // duplicate test gives two files the same root.
    void Prefab(const std::string& file, const std::string& rootName) const {
        res.Write("Prefabs/" + file + ".json", R"({"type": "Template", "root": {"name": ")" + rootName + R"("}})");
    }
    // Writing a number again replaces its file, and the next load must see the new text; several
    // tests rely on this.
    void Level(int n, const std::string& json) const { res.Write("Lvl/lvl_" + std::to_string(n) + ".json", json); }
    // Gives the same pointer the loader stores, so records can be compared by template identity.
    static const engine::Template* T(const std::string& file) {
        return engine::Resources::Load<engine::Template>("Prefabs/" + file);
    }
    // The type is None in each expected record, items included: the loader sets the template of an
    // item but not its kind.
    static PrefabData Record(const engine::Template* prefab, Vector3 position, Vector3 rotation, Vector3 scale) {
        return PrefabData{prefab, CollectableType::None, position, rotation, scale};
    }

    // As a member it is in place before SetUp writes into it and outlives the test body.
    testing_support::TempResources res;
};

// The shortest road that loads: one piece and the finish. It has no braces, so a test can add
// other keys after it.
const char* kTwoRoads = R"("segments": ["Road 0 0 0 0 1", "Road 0 0 30 0 1"])";

}  // namespace

TEST_F(LevelLoaderTest, ReadsEveryCategoryByTheEntryGrammar) {
    // A segment is name, position, turn about y, x scale and an optional z scale: six or seven
    // tokens. Spaces around the entry are dropped.
    Level(3, R"({
        "segments": ["Road 0 0 0 0 1", "Road 0 0 0 0 1 1", "Road 0 0 0 0 1 2", "  Corner 0 0 60 0 -1 1.5  ",
                     "Road 1,000.5 0 -2.5e1 90 1"],
        "obstacles": ["Gate 2.5 0 40 90", "Gate 1 2 3 4 extra tokens"],
        "cubes": ["-1 0 20 0", "Box 0 3 10 45"],
        "coins": ["0 0.5 12 0", "1 0.5 14 0 ignored"],
        "items": ["Magnet 0 0.5 35 0"],
        "decors": ["-8 1 30 180"],
        "traps": ["not read"],
        "comment": "other keys are ignored"
    })");
    auto level = LevelLoader::LoadLevel(3);
    ASSERT_TRUE(level.has_value());

    const Vector3 zero = Vector3::zero();
    const auto road = T("Segment_Road");
    ASSERT_TRUE(road && level->Segments());
    // The name gets the prefix Segment_ and the y scale is always 1. In the last entry "1,000.5"
    // reads as 1000.5 and "-2.5e1" as -25, while a missing z scale becomes 1.
    EXPECT_EQ(*level->Segments(), (std::vector<PrefabData>{
                                      Record(road, zero, zero, {1, 1, 1}),
                                      Record(road, zero, zero, {1, 1, 1}),
                                      Record(road, zero, zero, {1, 1, 2}),
                                      Record(T("Segment_Corner"), {0, 0, 60}, zero, {-1, 1, 1.5f}),
                                      Record(road, {1000.5f, 0, -25}, {0, 90, 0}, {1, 1, 1}),
                                  }));
    ASSERT_TRUE(level->Obstacles());
    // Obstacles get the prefix Obstacle_ and use five tokens; what follows is ignored. No token
    // gives a scale, so it stays zero.
    EXPECT_EQ(*level->Obstacles(), (std::vector<PrefabData>{Record(T("Obstacle_Gate"), {2.5f, 0, 40}, {0, 90, 0}, zero),
                                                            Record(T("Obstacle_Gate"), {1, 2, 3}, {0, 4, 0}, zero)}));
    ASSERT_TRUE(level->Cubes());
    // The token count chooses the form: four make a plain cube without a template, five begin with
    // a template name that is used as written.
    EXPECT_EQ(*level->Cubes(), (std::vector<PrefabData>{Record(nullptr, {-1, 0, 20}, zero, zero),
                                                        Record(T("Box"), {0, 3, 10}, {0, 45, 0}, zero)}));
    ASSERT_TRUE(level->Coins());
    // Coins carry no name, so the template stays null; tokens after the fourth are ignored, unlike
    // those of a cube or segment.
    EXPECT_EQ(*level->Coins(), (std::vector<PrefabData>{Record(nullptr, {0, 0.5f, 12}, zero, zero),
                                                        Record(nullptr, {1, 0.5f, 14}, zero, zero)}));
    ASSERT_TRUE(level->Items());
    EXPECT_EQ(*level->Items(), (std::vector<PrefabData>{Record(T("Magnet"), {0, 0.5f, 35}, zero, zero)}));
    ASSERT_TRUE(level->Decors());
    EXPECT_EQ(*level->Decors(), (std::vector<PrefabData>{Record(nullptr, {-8, 1, 30}, {0, 180, 0}, zero)}));
    // The key is present in the file but its content is not read, so the bad entry in it is no
    // fault.
    EXPECT_FALSE(level->Traps().has_value());
    // Reports start with this prefix, so its absence shows that none of the odd but valid entries
    // above was complained about.
    EXPECT_FALSE(engine::Debug::Contains("LevelLoader: Lvl/lvl_3"));
}

// An empty list and null count the same as a missing key: the optional has no value, and callers
// need not expect a list of size zero. None of them makes the level fail.
TEST_F(LevelLoaderTest, MissingOrEmptyCategoriesStayAbsent) {
    Level(1, std::string("{") + kTwoRoads + R"(, "cubes": [], "items": null, "decors": ["0 0 5 0"]})");
    auto level = LevelLoader::LoadLevel(1);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Segments()->size(), 2u);
    EXPECT_FALSE(level->Obstacles().has_value());
    EXPECT_FALSE(level->Cubes().has_value());
    EXPECT_FALSE(level->Coins().has_value());
    EXPECT_FALSE(level->Items().has_value());
    EXPECT_FALSE(level->Traps().has_value());
    EXPECT_EQ(level->Decors()->size(), 1u);
}

// A cube entry of another length is a plain cube at the start of the road; the level still
// plays, and the author is told.
TEST_F(LevelLoaderTest, CubeOfAnotherLengthBecomesAnEmptyRecord) {
    // Three and six tokens fit neither cube form; the last entry has four and is read as usual.
    Level(1, std::string("{") + kTwoRoads + R"(, "cubes": ["0 0 10", "Box 0 0 10 0 1", "0 0 10 0"]})");
    auto level = LevelLoader::LoadLevel(1);
    ASSERT_TRUE(level.has_value());
    const std::vector<PrefabData>& cubes = *level->Cubes();
    // The faulty entries keep their slots as default records, so later cubes still match their
    // index in the file.
    EXPECT_EQ(cubes[0], PrefabData{});
    EXPECT_EQ(cubes[1], PrefabData{});
    EXPECT_EQ(cubes[2].position, Vector3(0, 0, 10));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_1: cubes[0]: a cube entry is"));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_1: cubes[1]: a cube entry is"));
    EXPECT_FALSE(engine::Debug::Contains("cubes[2]"));
}

// A segment entry of another token count is reported but only leaves a gap in the road; keys
// the loader does not read, whatever they hold, change nothing.
TEST_F(LevelLoaderTest, SegmentOfAnotherLengthBecomesAnEmptyRecordAndTheLevelStillLoads) {
    // The second entry has five tokens and the third nine, where six or seven are allowed. The
    // first piece and the finish are readable, which is what lets the level load. The number 1e300
    // still fits a double, so the file parses.
    Level(1, R"({"type": 5, "note": {"big": 1e300}, "segments": ["Road 0 0 0 0 1", "Road 0 0 10 0",
        "Road 0 0 20 0 1 1 1 1", "Road 0 0 30 0 1"]})");
    auto level = LevelLoader::LoadLevel(1);
    ASSERT_TRUE(level.has_value());
    const std::vector<PrefabData>& road = *level->Segments();
    // Four entries give four slots, so the gaps must be recognised by whoever walks the list.
    ASSERT_EQ(road.size(), 4u);
    EXPECT_EQ(road[1], PrefabData{});
    EXPECT_EQ(road[2], PrefabData{});
    EXPECT_EQ(road[3].position, Vector3(0, 0, 30));
    EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_1: segments[1]: a segment entry is"));
    EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_1: segments[2]: a segment entry is"));
    // The tolerated faults are summed up in a line of their own, not in the one used for refused
    // levels.
    EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_1 loads without its 2 faulty segment entries"));
    EXPECT_FALSE(engine::Debug::Contains("is malformed"));
}

// Asking for a level that does not exist is a normal question, so it gives no value and logs no
// error. Level 0 is treated the same way.
TEST_F(LevelLoaderTest, NoResourceMeansNoLevelAndNoComplaint) {
    Level(1, std::string("{") + kTwoRoads + "}");
    EXPECT_FALSE(LevelLoader::LoadLevel(2).has_value());
    EXPECT_FALSE(LevelLoader::LoadLevel(0).has_value());
    EXPECT_TRUE(LevelLoader::LoadLevel(1).has_value());
    for (const auto& line : engine::Debug::Lines()) EXPECT_NE(line.level, engine::Debug::Level::Error) << line.text;
}

TEST_F(LevelLoaderTest, BuildsTheTemplateMapOnce) {
    Level(1, std::string("{") + kTwoRoads + "}");
    Level(2, std::string("{") + kTwoRoads + "}");
    EXPECT_TRUE(LevelLoader::LoadLevel(1).has_value());
    EXPECT_TRUE(LevelLoader::LoadLevel(2).has_value());
    EXPECT_FALSE(LevelLoader::LoadLevel(3).has_value());
    // Three loads, the last of a missing level, share one map; the message is logged at each
    // build, so counting it counts the builds.
    EXPECT_EQ(engine::Debug::Count("template map built (5 templates)"), 1);
}

// Each malformed level is reported with the resource, the category, the entry and the reason,
// and then counts as missing.
TEST_F(LevelLoaderTest, MalformedLevelsAreReportedAndCountAsMissing) {
    struct Case {
        std::string json;
        std::string report;
    };
    const std::string roads = std::string(kTwoRoads) + ", ";
    // Token numbers in the reports start at 1 and include the name: in "Road 0 0 3O 0 1" the bad
    // one is token 4, in the coin "0 0 1 x" also 4. A wrong token count is fatal for a segment
    // when it hits the finish or leaves no piece before it; an unknown template or a bad number is
    // fatal in any entry. 3e40 fits a double but not a float.
    const std::vector<Case> cases = {
        {R"({"segments": ["Road 0 0 0 0 1", "Bend 0 0 30 0 1"]})",
         "segments[1]: no template 'Segment_Bend' in the PrefabMapper"},
        {"{" + roads + R"("obstacles": ["Road 0 0 0 0"]})", "obstacles[0]: no template 'Obstacle_Road'"},
        {"{" + roads + R"("items": ["Segment_Road 0 0 0 0", "Magnet 0 0 0 0", "Mango 0 0 0 0"]})",
         "items[2]: no template 'Mango'"},
        {"{" + roads + R"("cubes": ["Crate 0 0 9 0"]})", "cubes[0]: no template 'Crate'"},
        {R"({"segments": ["Road 0 0 0 0 1", "Road 0 0 3O 0 1"]})", "segments[1]: '3O' (token 4) is not a number"},
        // Two spaces make an empty token: a seventh here, an eighth below.
        {R"({"segments": ["Road 0 0 0 0 1", "Road 0 0  30 0 1"]})", "segments[1]: '' (token 4) is not a number"},
        {R"({"segments": ["Road 0 0 0 0 1", "Road 0 0  30 0 1 1"]})", "segments[1]: a segment entry is"},
        {R"({"segments": ["Road 0 0 0 0", "Road 0 0 30 0 1"]})", "segments[0]: a segment entry is"},
        {R"({"segments": ["Road 0 0 0 0 1 1 1", "Road 0 0 30 0 1"]})", "segments[0]: a segment entry is"},
        {R"({"segments": ["Road 0 0 0 0 1"]})", "segments: a level needs at least two segment entries, this one has 1"},
        {R"({"coins": ["0 0 1 0"]})", "segments: a level needs at least two segment entries, this one has 0"},
        {"{" + roads + R"("obstacles": ["Gate 0 0 1"]})",
         "obstacles[0]: needs 5 tokens (name px py pz ry), this one has 4"},
        {"{" + roads + R"("items": ["Magnet 0 0 1"]})", "items[0]: needs 5 tokens"},
        {"{" + roads + R"("coins": ["0 0 1 0", "0 0 1"]})", "coins[1]: needs 4 tokens (px py pz ry), this one has 3"},
        {"{" + roads + R"("decors": [""]})", "decors[0]: needs 4 tokens"},
        {"{" + roads + R"("coins": ["0 0 1 x"]})", "coins[0]: 'x' (token 4) is not a number"},
        {"{" + roads + R"("coins": ["0 0 1 0", 7]})", "coins[1]: expected a string, found number"},
        {"{" + roads + R"("coins": "0 0 1 0"})", "coins: expected a list of strings"},
        {R"({"segments": ["Road 0 0 0 0 1",)", "(file): not valid JSON"},
        // A number too large for a double is refused like bad syntax, wherever it stands.
        {"{" + roads + R"("unused": 1e999})", "(file): not valid JSON"},
        {R"({"segments": ["Road 0 0 0 0 1", "Road 0 0 3e40 0 1"]})", "segments[1]: '3e40' (token 4) is not a number"},
        // Without its finish, or without a piece of road before it, a level has no road.
        {R"({"segments": ["Road 0 0 0 0 1", "Road 0 0 30 0"]})",
         "segments: the last entry marks the finish and cannot be read"},
        {R"({"segments": ["Road 0 0", "Road 0 0 0 0 1 1 1 1", "Road 0 0 30 0 1"]})",
         "segments: no piece of road before the finish can be read"},
        {R"(["Road 0 0 0 0 1", "Road 0 0 0 0 1"])", "(file): a level is a JSON object, not array"},
    };
    // The cases share level number 7, so each one overwrites the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without clearing, a report left by an earlier case could satisfy the checks of this one.
        engine::Debug::ClearLines();
        Level(7, c.json);
        EXPECT_FALSE(LevelLoader::LoadLevel(7).has_value());
        // Two lines are expected: the exact fault first, then the verdict on the whole level.
        EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_7: " + c.report));
        EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_7 is malformed"));
    }
}

// Reading goes on after a fault, so an author sees them all in one go. The count is per fault, not
// per entry: one segment, one token in the first coin and two in the second make 4.
TEST_F(LevelLoaderTest, ReportsEveryFaultOfALevel) {
    Level(4, R"({"segments": ["Road 0 0 0 0 1", "Bend 0 0 30 0 1"], "coins": ["0 0 1 a", "0 b 1 c"]})");
    EXPECT_FALSE(LevelLoader::LoadLevel(4).has_value());
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_4: segments[1]: no template 'Segment_Bend'"));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_4: coins[0]: 'a' (token 4)"));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_4: coins[1]: 'b' (token 2)"));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_4: coins[1]: 'c' (token 4)"));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_4 is malformed (4 faults)"));
}

// Both faults in the map are reported by their index but neither stops the load: the empty entry
// is skipped and the second template of that name is passed over.
TEST_F(LevelLoaderTest, DuplicateNamesInTheMapAreReportedAndTheFirstWins) {
    Prefab("RoadCopy", "Segment_Road");
    res.Write("PrefabMapper.json", R"({"type": "PrefabMapper",
        "mapper": ["Prefabs/Segment_Road", null, "Prefabs/RoadCopy"]})");
    Level(1, std::string("{") + kTwoRoads + "}");
    auto level = LevelLoader::LoadLevel(1);
    ASSERT_TRUE(level.has_value());
    // The pointer is compared because both templates have the same root name; only identity tells
    // which one was kept.
    EXPECT_EQ((*level->Segments())[0].prefab, T("Segment_Road"));
    EXPECT_TRUE(
        engine::Debug::Contains("PrefabMapper: mapper[2]: templates 'Prefabs/Segment_Road' and "
                                "'Prefabs/RoadCopy' are both named 'Segment_Road'"));
    EXPECT_TRUE(engine::Debug::Contains("PrefabMapper: mapper[1] is empty"));
}

// The map is removed before the first load, since that is when it is built. The level itself is
// valid, so the refusal can come just from the missing map.
TEST_F(LevelLoaderTest, WithoutTheTemplateMapNoLevelLoads) {
    std::filesystem::remove(res.Root() + "/PrefabMapper.json");
    Level(1, std::string("{") + kTwoRoads + "}");
    EXPECT_FALSE(LevelLoader::LoadLevel(1).has_value());
    EXPECT_TRUE(engine::Debug::Contains("there is no template map \"PrefabMapper\""));
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_1: cannot be read without the template map"));
}

// One path that leads nowhere makes the whole map unusable, unlike an empty or duplicate entry.
// The level does not use that template and is refused all the same.
TEST_F(LevelLoaderTest, ABrokenTemplateMapIsReported) {
    res.Write("PrefabMapper.json", R"({"type": "PrefabMapper", "mapper": ["Prefabs/Nowhere"]})");
    Level(1, std::string("{") + kTwoRoads + "}");
    EXPECT_FALSE(LevelLoader::LoadLevel(1).has_value());
    EXPECT_TRUE(engine::Debug::Contains("the template map cannot be used"));
    EXPECT_TRUE(engine::Debug::Contains("Prefabs/Nowhere"));
}

// The check returns the reason, or no value when the level can be played. The three stages run in
// order on one file: missing, malformed, then good.
TEST_F(LevelLoaderTest, StartUpCheckNamesWhyTheFirstLevelCannotBePlayed) {
    // No level has been written yet. LoadLevel is silent about this, but at start-up it is
    // reported, with the same words that are returned.
    auto missing = LevelLoader::CheckFirstLevel();
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(*missing, "the first level \"Lvl/lvl_1\" is missing: the game cannot start");
    EXPECT_TRUE(engine::Debug::Contains("LevelLoader: " + *missing));

    // A single entry is a finish without a road. The returned text says that the level is
    // malformed; the exact fault is in the log.
    Level(1, R"({"segments": ["Road 0 0 0 0 1"]})");
    auto malformed = LevelLoader::CheckFirstLevel();
    ASSERT_TRUE(malformed.has_value());
    EXPECT_NE(malformed->find("is malformed"), std::string::npos);
    EXPECT_TRUE(engine::Debug::Contains("Lvl/lvl_1: segments: a level needs at least two segment entries"));

    Level(1, std::string("{") + kTwoRoads + "}");
    EXPECT_FALSE(LevelLoader::CheckFirstLevel().has_value());
}

TEST_F(LevelLoaderTest, ANewResourcesRootBuildsTheTemplateMapAfresh) {
    Level(1, std::string("{") + kTwoRoads + "}");
    ASSERT_TRUE(LevelLoader::LoadLevel(1).has_value());
    // Another folder whose road template has a root of another name: the first map's templates
    // went with the old cache and must not be handed out.
    testing_support::TempResources other;
    // The first map has no Segment_Lane, so this level can load only if the map is built again
    // from the new folder.
    other.Write("Prefabs/Lane.json", R"({"type": "Template", "root": {"name": "Segment_Lane"}})");
    other.Write("PrefabMapper.json", R"({"type": "PrefabMapper", "mapper": ["Prefabs/Lane"]})");
    other.Write("Lvl/lvl_1.json", R"({"segments": ["Lane 0 0 0 0 1", "Lane 0 0 30 0 1"]})");
    auto level = LevelLoader::LoadLevel(1);
    ASSERT_TRUE(level.has_value()) << "the new map knows Lane";
    ASSERT_TRUE(level->Segments());
    // The record must point at the template now in the cache, not at one from the earlier folder.
    EXPECT_EQ(level->Segments()->at(0).prefab, engine::Resources::Load<engine::Template>("Prefabs/Lane"));
}
