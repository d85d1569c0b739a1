// The run from start-up to the result: the finish routine's timing and what it records, the
// level after the last one, the skipped level, the graphic quality and the environment changes.
#include "flow/PlayFixture.h"
#include "engine/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destination.h"

namespace {

// Only the "segments" member, without outer braces, so a test can append further members to it as
// text.
const char* kRoad = R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1", "Road 0 0 20 0 1"])";

// Levels must be written before Start, because the first frame loads the saved level. Tests that
// need a setting in place for that frame, or want the reports of the start-up itself, call
// MakeScene and Step themselves instead of Start.
class GameControllerTest : public testing_support::PlayFixture {
protected:
    // Levels 1..n, each with the same short road.
    void Levels(int n, const std::string& extra = "") {
        // extra goes straight behind the road's closing bracket, so it has to begin with a comma.
        for (int i = 1; i <= n; ++i) Level(i, std::string(kRoad) + extra);
    }
    // The saved level is set between building the scene and the first frame, since that frame
    // loads it. The reports are cleared last: Start(2) drops its own "started 2", and a test's
    // expected list holds just what the test causes.
    void Start(int savedLevel = 1) {
        MakeScene();
        Data().SetCurrentLevel(savedLevel);
        Step();
        reports.clear();
    }
    // Compares whole reports, so "started 1" does not match "started 12".
    int Count(const std::string& report) const {
        return static_cast<int>(std::count(reports.begin(), reports.end(), report));
    }
    void WinsBeforeAnUnreadableSavedLevel(const std::string& broken);
};

}  // namespace

// Start is not used here because it would clear the "started 2" this test looks for. Loading a
// level leaves the game in None, and StartGame then makes it Playing.
TEST_F(GameControllerTest, StartUpLoadsTheSavedLevelAndWaitsInTheMenu) {
    Levels(3);
    MakeScene();
    Data().SetCurrentLevel(2);
    Step();
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(game->state, GameState::None);
    EXPECT_EQ(reports, (std::vector<std::string>{"started 2"}));
    EXPECT_EQ(Names(game->Path()), (std::vector<std::string>{"1", "Destination", "Bonus"}));
    game->StartGame();
    EXPECT_EQ(game->state, GameState::Playing);
}

// Progress moves inside FinishGame while the report waits for the routine, so a player who quits
// during the two seconds keeps the win. One step and 1.9 seconds stay just short of the delay, and
// 0.2 more cross it.
TEST_F(GameControllerTest, ResultComesTwoSecondsAfterTheFinishAndAWinMovesTheSavedLevelOnAtOnce) {
    Levels(3);
    Start(2);
    game->StartGame();
    game->FinishGame(true);
    EXPECT_EQ(game->state, GameState::Finish);
    EXPECT_TRUE(game->IsWin());
    EXPECT_EQ(Data().CurrentLevel(), 3) << "the finish line is the save point";
    Step();
    EXPECT_EQ(Stored().currentLevel, 3);
    RunFor(1.9f);
    EXPECT_TRUE(reports.empty());
    RunFor(0.2f);
    EXPECT_EQ(reports, (std::vector<std::string>{"completed 2"}));  // the advertisement waits
    EXPECT_EQ(Data().CurrentLevel(), 3);
    // It comes as the player leaves the result for the next level, once.
    game->PlayNextLevel();
    EXPECT_EQ(reports, (std::vector<std::string>{"completed 2", "started 3", "interstitial"}));
    // This run ends in a loss, so leaving its result must not bring a second advertisement: the
    // count stays at the one from the win on level 2.
    game->FinishGame(false);
    RunFor(2.1f);
    game->PlayNextLevel();  // the rewarded skip of a lost level
    EXPECT_EQ(Count("interstitial"), 1);
}

TEST_F(GameControllerTest, LostRunIsReportedWithoutInterstitialOrProgress) {
    Levels(3);
    Start(2);
    game->StartGame();
    game->FinishGame(false);
    // Three seconds lie past the two-second delay, so a late report would have arrived by now and
    // broken the exact list.
    RunFor(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"failed 2"}));
    EXPECT_EQ(Data().CurrentLevel(), 2);
}

TEST_F(GameControllerTest, SecondFinishInTheSameRunChangesNothing) {
    Levels(3);
    Start(2);
    game->StartGame();
    game->FinishGame(true);
    game->FinishGame(false);  // lava touched in the same physics step
    EXPECT_TRUE(game->IsWin());
    // Waits past the delay of both calls: a second finish routine would have added "failed 2" to
    // the list.
    RunFor(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"completed 2"}));
    EXPECT_EQ(Data().CurrentLevel(), 3);
    game->PlayNextLevel();
    EXPECT_EQ(Count("interstitial"), 1);
}

// The rule is a static function of two numbers, so no scene is built. A level is due when it is a
// multiple of six and above the last one that gave a box: 12 after 6 is due, 12 after 12 is not,
// and 18 after 24 fails although the numbers differ.
TEST_F(GameControllerTest, GiftBoxIsDueEverySixthLevelOncePerLevel) {
    struct Case {
        int level, lastGiftBox;
        bool due;
    };
    for (const Case c : {Case{6, 0, true}, Case{12, 6, true}, Case{12, 12, false}, Case{7, 0, false}, Case{5, 0, false},
                         Case{18, 24, false}})
        EXPECT_EQ(GameController::IsGiftBoxDue(c.level, c.lastGiftBox), c.due) << c.level << " after " << c.lastGiftBox;
}

TEST_F(GameControllerTest, WonSixthLevelWithoutAHudStillShowsTheInterstitial) {
    // Seven levels, so that the one after the sixth exists and the restart at level 1 stays out of
    // this test.
    Levels(7);
    Start(6);
    game->FinishGame(true);
    RunFor(2.1f);
    EXPECT_EQ(Data().CurrentLevel(), 7);
    game->PlayNextLevel();  // no dialog layer to open the gift box on: straight on
    EXPECT_EQ(game->CurrentLevel(), 7);
    EXPECT_EQ(reports, (std::vector<std::string>{"completed 6", "started 7", "interstitial"}));
}

TEST_F(GameControllerTest, AfterTheLastLevelTheGameStartsAgainAtLevelOne) {
    Levels(3);
    Start(3);
    game->FinishGame(true);
    RunFor(2.1f);
    // The saved level is one past the last, 4 of 3. The return to level 1 happens when the next
    // level is loaded, not when the win is stored.
    EXPECT_EQ(Data().CurrentLevel(), 4);
    game->PlayNextLevel();
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(game->state, GameState::None);
    EXPECT_EQ(Count("started 1"), 1);
}

TEST_F(GameControllerTest, StartUpWithASavedLevelPastTheLastFallsBackToLevelOne) {
    Levels(3);
    // 4 is what a win on level 3 stores, so this is the next launch after the last level was won.
    Start(4);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(game->Path().size(), 3u);
}

TEST_F(GameControllerTest, ASkippedLevelIsPassedWithoutCoins) {
    Levels(3);
    Start(2);
    game->FinishGame(false);
    RunFor(2.1f);
    // Taken after the lost run's result, so the comparison covers the skip alone.
    const int coins = Data().Coin();
    game->SkipLevel();  // the rewarded skip
    EXPECT_EQ(game->CurrentLevel(), 3);
    EXPECT_EQ(Data().CurrentLevel(), 3);
    EXPECT_EQ(Data().Coin(), coins);
    // Skipping the last level passes it as a win does: the next start is level 1 again.
    game->FinishGame(false);
    RunFor(2.1f);
    game->SkipLevel();
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(Data().CurrentLevel(), 4);
}

TEST_F(GameControllerTest, ReplayKeepsTheLevel) {
    Levels(3);
    Start(2);
    game->FinishGame(false);
    RunFor(2.1f);
    game->PlayAgain();
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(game->state, GameState::None);
    // Looks at the last report alone, because "failed 2" stands before it.
    EXPECT_EQ(reports.back(), "started 2");
}

TEST_F(GameControllerTest, GraphicQualitySwitchesLevelHighQualityObjectAndPostProcessing) {
    Levels(1);
    auto* cam = rt->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    store = nullptr;
    MakeScene();
    // Set before the first frame because start-up applies it: the checks after Step expect the
    // high look without a call to ChangeGraphicQuality.
    store->GameSetting().graphic = true;
    Step();
    EXPECT_EQ(game->cameraData.get(), camera);
    // The high-quality object is found by position, so it has to stay the first child of the
    // game's object.
    engine::GameObject& high = game->transform().GetChild(0)->gameObject();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(high.ActiveSelf());
    EXPECT_TRUE(camera->renderPostProcessing);
    game->ChangeGraphicQuality(false);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(high.ActiveSelf());
    EXPECT_FALSE(camera->renderPostProcessing);
}

// Until the player picks a quality the game adapts it, watching only the frames of a run; a
// quality picked in the settings holds.
TEST_F(GameControllerTest, QualityAdaptsInRunsUntilThePlayerPicksOne) {
    Levels(1);
    auto* cam = rt->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    MakeScene();
    Step();
    // Nothing has picked a quality before this frame, unlike in the test above, so adaptation is
    // on.
    EXPECT_TRUE(engine::QualitySettings::adaptive());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1) << "starts at the look of the switch (off)";
    EXPECT_TRUE(camera->renderPostProcessing) << "so that a step up reaches the whole high look";
    EXPECT_FALSE(engine::QualitySettings::inPlay());
    game->StartGame();
    EXPECT_TRUE(engine::QualitySettings::inPlay());
    game->FinishGame(true);
    EXPECT_FALSE(engine::QualitySettings::inPlay());
    game->ChangeGraphicQuality(true);  // as the settings switch does
    EXPECT_FALSE(engine::QualitySettings::adaptive());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(GameControllerTest, SoundSettingSetsTheMasterVolume) {
    Levels(1);
    MakeScene();
    // Set between MakeScene and the first frame, which has to carry it over to the listener.
    store->GameSetting().sfxOn = false;
    Step();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
}

TEST_F(GameControllerTest, EverySixthLevelRegeneratesTheEnvironmentOtherwiseTheDecorMoves) {
    for (int i = 1; i <= 12; ++i) Level(i, std::string(kRoad) + R"(, "decors": ["-20 0 30 0", "20 0 60 0"])");
    Start(5);
    // A copy of the list, so it still refers to level 5's decor after the manager has replaced its
    // own. An entry turns false once its object is destroyed, which is how new decor is told from
    // moved decor.
    auto decor = enviromentManager->_mDercoCached;
    ASSERT_EQ(decor.size(), 2u);
    game->PlayNextLevel();  // 6: made anew
    Step();
    EXPECT_FALSE(decor[0]);
    // Copied again, since level 7 has to be compared with the decor made for level 6.
    decor = enviromentManager->_mDercoCached;
    game->PlayNextLevel();  // 7: moved
    Step();
    EXPECT_TRUE(decor[0] && decor[1]);
    EXPECT_EQ(enviromentManager->_mDercoCached.size(), 2u);
}

TEST_F(GameControllerTest, MissingFirstLevelStopsTheStartUp) {
    MakeScene();
    // No level is written at all. A missing later level falls back to level 1, but without level 1
    // there is nothing left to load, so the error leaves the first frame.
    EXPECT_THROW(Step(), engine::LoadError);
}

TEST_F(GameControllerTest, CoinUpgradeLengthensTheBonusRoad) {
    Levels(1);
    Start();
    Destination* finish = pool->GetDestinationSegment();
    const float before = finish->TargetOffsetZ();
    bool done = false;
    game->UpgradeCoinBonus([&] { done = true; });
    // No frame runs in between, so the callback has to be called before UpgradeCoinBonus returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(Data().CoinBonusLevel(), 2);
    // Measured on the finish fetched before the upgrade, so the new length must reach the object
    // already in use.
    EXPECT_FLOAT_EQ(finish->TargetOffsetZ(), before + 4);
}

// A saved level that cannot be read is played as missing, level 1, and a win there never stores
// a level below the saved one (past the last level the game still starts again at 1, above).
void GameControllerTest::WinsBeforeAnUnreadableSavedLevel(const std::string& broken) {
    // Level 3 is saved but unreadable, so play starts at 1. A win on level 1 would store 2, which
    // must not replace the 3; a win on level 2 would store 3, which changes nothing.
    Levels(2);
    Level(3, broken);
    Start(3);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_TRUE(engine::Debug::Contains("LevelLoader: Lvl/lvl_3"));
    game->FinishGame(true);
    RunFor(2.1f);
    EXPECT_EQ(Data().CurrentLevel(), 3);
    game->PlayNextLevel();
    EXPECT_EQ(game->CurrentLevel(), 2);
    game->FinishGame(true);
    RunFor(2.1f);
    EXPECT_EQ(Data().CurrentLevel(), 3);
}

TEST_F(GameControllerTest, ALevelWithANumberTooLargeNeverSendsProgressBackwards) {
    // 1e999 is beyond the largest double, about 1.8e308. The road and coins are well formed, so
    // this one number is enough to make the whole level unreadable.
    WinsBeforeAnUnreadableSavedLevel(std::string(kRoad) + R"(, "coins": ["0 0 1 0"], "speed": 1e999)");
}

TEST_F(GameControllerTest, ALevelWithAListOfTheWrongTypeNeverSendsProgressBackwards) {
    // An object stands where the list of segments belongs: valid JSON of the wrong type.
    WinsBeforeAnUnreadableSavedLevel(R"("segments": {"type": 5})");
}

// A segment entry of another token count leaves a gap in the road, and the level is played.
TEST_F(GameControllerTest, ASegmentOfAnotherLengthLeavesAGapAndTheLevelIsPlayed) {
    Level(1, kRoad);
    // The second entry has four numbers after its name where the others have five. Level 1 is
    // written too, so if the whole level were refused, the game would show level 1 as current.
    Level(2, R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0", "Road 0 0 20 0 1", "Road 0 0 30 0 1"])");
    Start(2);
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(Names(game->Path()), (std::vector<std::string>{"Destination", "Bonus"}));
    game->FinishGame(true);
    RunFor(2.1f);
    EXPECT_EQ(Data().CurrentLevel(), 3);
}

TEST_F(GameControllerTest, ARunKeepsTheScreenAwakeAndItsEndVibratesOnlyWhenTheSettingIsOn) {
    Levels(2);
    Start(1);
    auto* device = engine::Application::recorder();
    ASSERT_NE(device, nullptr);
    // The setting changes after start-up, so the game has to follow it between runs without a
    // reload.
    for (bool vibra : {true, false}) {
        SCOPED_TRACE(vibra ? "vibration on" : "vibration off");
        store->GameSetting().vibraOn = vibra;
        // Removes the 100 recorded in the first pass, which would otherwise still be there in the
        // second.
        device->vibrations.clear();
        EXPECT_FALSE(device->screenKeptOn);
        game->StartGame();
        EXPECT_TRUE(device->screenKeptOn);
        game->FinishGame(false);
        EXPECT_FALSE(device->screenKeptOn);
        EXPECT_EQ(device->vibrations, vibra ? std::vector<int>{100} : std::vector<int>{});
        // Lets the result arrive before the replay, which readies the game for the second pass.
        RunFor(3);
        game->PlayAgain();
    }
}

TEST_F(GameControllerTest, ANewWorldBringsItsOwnTerrainSkyAndRoad) {
    resources.Write("Prefabs/Segment_Dressed.json", R"({"type": "Template", "root": {"name": "Segment_Dressed",
        "children": [{"name": "Surface", "components": [{"type": "MeshRenderer"}]},
                     {"name": "KerbLeft", "components": [{"type": "MeshRenderer"}]},
                     {"name": "Line", "components": [{"type": "MeshRenderer"}]}]}})");
    // Lists the new prefab, so that segment lines can name it as "Dressed".
    resources.Write("PrefabMapper.json", R"({"type": "PrefabMapper", "mapper": ["Prefabs/Segment_Road",
        "Prefabs/Segment_Dressed", "Prefabs/Segment_Turn"]})");
    resources.Write("Materials/Blue.json", R"({"type": "Material", "color": [0, 0, 1, 1]})");
    resources.Write("Materials/SkyB.json", R"({"type": "Material", "color": [0, 1, 0, 1], "shader": "Sky"})");
    resources.Write("WorldDatabase.json", R"({"type": "WorldDatabase", "worlds": [
        {"nameKey": "k_world_1", "enviroment": "Env/Grass"},
        {"nameKey": "k_world_2", "enviroment": "Env/Sand", "skybox": "Materials/SkyB", "fogColor": [0, 0.5, 0, 1],
         "road": "Materials/Red", "kerb": "Materials/Blue"}]})");
    // Drops assets already loaded under these paths, which could otherwise be used in place of the
    // files just written.
    engine::Resources::ClearCache();
    const std::string road = R"("segments": ["Dressed 0 0 0 0 1", "Dressed 0 0 10 0 1", "Road 0 0 20 0 1"])";
    for (int i = 1; i <= 12; ++i) Level(i, road + R"(, "decors": ["-20 0 30 0", "20 0 60 0"])");
    // Neither 10 nor 11 is a multiple of six, so starting at 9 keeps the sixth-level rule out of
    // the test: new decor at 11 can come only from the change of world.
    Start(9);
    EXPECT_EQ(enviromentManager->lastEnviroment, "Env/Grass");
    game->PlayNextLevel();  // 10: the same world, the decor only moves
    Step();
    auto decor = enviromentManager->_mDercoCached;
    game->PlayNextLevel();  // 11: the second world from its first level on
    Step();
    EXPECT_EQ(enviromentManager->lastEnviroment, "Env/Sand");
    EXPECT_FALSE(decor[0]);  // dressed anew, although 11 is no sixth level
    const engine::Scene& scene = *game->gameObject().GetScene();
    // Compares pointers: loading the path again gives the same cached object, so equality means
    // this very material.
    EXPECT_EQ(scene.Settings().skybox, engine::Resources::Load<engine::Material>("Materials/SkyB"));
    EXPECT_FLOAT_EQ(scene.Settings().fogColor.g, 0.5f);
    engine::Transform* first = nullptr;  // the first placed segment (the finish, kept from level 9, may come first)
    for (engine::Transform* t : game->segmentGroup->Children())
        if (!first && t->Find("Surface")) first = t;
    ASSERT_NE(first, nullptr);
    // Looks below first, so it may be called only once the assertion above has shown that a
    // segment was found.
    auto material = [&](const char* part) { return first->Find(part)->GetComponent<engine::MeshRenderer>()->GetMaterial(); };
    EXPECT_EQ(material("Surface"), engine::Resources::Load<engine::Material>("Materials/Red"));
    EXPECT_EQ(material("KerbLeft"), engine::Resources::Load<engine::Material>("Materials/Blue"));
    // Line is neither surface nor kerb, so the world's kerb material must not spread to it.
    EXPECT_NE(material("Line"), engine::Resources::Load<engine::Material>("Materials/Blue"));
    ASSERT_NE(game->CurrentWorld(), nullptr);
    EXPECT_EQ(game->CurrentWorld()->nameKey, "k_world_2");
}
