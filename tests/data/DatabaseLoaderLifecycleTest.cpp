// The save store in the running app: found in the loading scene, kept across scene loads, and
// writing the player's data and settings when the app is paused, resumed or quits.
#include "SaveStoreFixture.h"
#include "data/QualitySetting.h"
#include "data/ShopDatabase.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/run/HeadlessRunner.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {

class DatabaseLoaderLifecycleTest : public testing_support::SaveStoreTest {};

}  // namespace

TEST_F(DatabaseLoaderLifecycleTest, LivesOnAcrossSceneLoads) {
    resources.Write("Scenes/Loading.json", R"({"type": "Scene", "objects": [
        {"name": "Database", "components": [{"type": "DatabaseLoader"}]}]})");
    resources.Write("Scenes/Play.json", R"({"type": "Scene", "objects": [{"name": "Level"}]})");
    rt->LoadScene("Loading");
    // Absent after the switch should it not survive it.
    engine::Ref<DatabaseLoader> loader = DatabaseLoader::Instance();
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->IsReady());
    Tessaly::Pendlow::PlayerData* data = loader->PlayerData();

    rt->LoadScene("Play");
    Step(2);
    ASSERT_TRUE(loader) << "the save store survives the switch";
    EXPECT_EQ(DatabaseLoader::Instance(), loader.get());
    EXPECT_EQ(loader->PlayerData(), data);  // the same player data for every scene
    EXPECT_EQ(loader->gameObject().GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(rt->GetSceneByName("Loading"), nullptr);
}

TEST_F(DatabaseLoaderLifecycleTest, PauseResumeAndQuitEachWriteDataAndSettings) {
    DatabaseLoader* loader = MakeLoader();
    Tessaly::Pendlow::PlayerData& data = *loader->PlayerData();

    data.AddCoin(SafeInt(10));
    loader->GameSetting().vibraOn = false;
    rt->SendApplicationPause(true);
    EXPECT_EQ(Stored().coin, 10);
    EXPECT_EQ(PlayerPrefs::GetInt("vibra", -1), 0);

    data.AddCoin(SafeInt(10));  // the flag is not looked at: resuming saves too
    rt->SendApplicationPause(false);
    EXPECT_EQ(Stored().coin, 20);

    data.AddCoin(SafeInt(10));
    loader->GameSetting().sfxOn = false;
    rt->SendApplicationQuit();
    EXPECT_EQ(Stored().coin, 30);

    // Turning the sound off and starting again keeps it off; the preferences were on disk.
    Restart();
    DatabaseLoader* again = MakeLoader();
    EXPECT_FALSE(again->GameSetting().sfxOn);
    EXPECT_FALSE(again->GameSetting().vibraOn);
    EXPECT_EQ(again->PlayerData()->Coin(), 30);
}

TEST_F(DatabaseLoaderLifecycleTest, ChangesReachTheFileAtTheEndOfTheirFrame) {
    DatabaseLoader* loader = MakeLoader();
    Step(3);
    EXPECT_FALSE(engine::SaveFile::Exists(DatabaseLoader::SAVE_FILE)) << "nothing changed, nothing written";
    loader->PlayerData()->AddCoin(SafeInt(500));
    loader->PlayerData()->SetCurrentLevel(4);
    Step();
    EXPECT_EQ(Stored().coin, 500);
    EXPECT_EQ(Stored().currentLevel, 4);
}

// The shipped loading scene with the shipped catalogue, run by the headless runner: scripted
// pause and resume save, and so does the end of the run.
TEST(DatabaseLoaderHeadless, ShippedLoadingSceneSavesOnScriptedPauseAndAtTheEnd) {
    DatabaseLoader::ResetForTests();
    engine::SaveFile::Delete(DatabaseLoader::SAVE_FILE);
    Debug::ClearLines();
    engine::run::HeadlessOptions options;
    options.firstScene = "Loading";
    options.script = engine::run::ParseInputScript("0.5 pause\n1.0 resume\n");
    engine::run::HeadlessRunner runner(std::move(options));
    runner.Start();
    engine::Runtime& rt = runner.runtime();
    ASSERT_NE(rt.FindObjectOfType<QualitySetting>(), nullptr);
    DatabaseLoader* loader = DatabaseLoader::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->IsReady());
    // One record per item of the shipped catalogue.
    const ShopDatabase* catalogue = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(loader->PlayerData()->CharacterCount(), static_cast<int>(catalogue->characterItems.size()));
    EXPECT_EQ(loader->PlayerData()->CubeCount(), static_cast<int>(catalogue->cubeItems.size()));
    EXPECT_EQ(loader->PlayerData()->HatCount(), static_cast<int>(catalogue->hatItems.size()));
    EXPECT_EQ(loader->PlayerData()->HatItems()[loader->PlayerData()->CurrentHat()].Prefab(), nullptr);

    while (!runner.Paused()) runner.StepFrame();
    EXPECT_TRUE(engine::SaveFile::Exists(DatabaseLoader::SAVE_FILE));
    loader->PlayerData()->AddCoin(SafeInt(77));
    while (runner.Paused()) runner.StepFrame();
    auto stored = [] {
        return engine::SaveFile::Load(DatabaseLoader::KEY_DATA, DatabaseLoader::SAVE_FILE,
                                      Tessaly::Pendlow::PlayerDataWraper{});
    };
    EXPECT_EQ(stored().coin, 77);

    loader->PlayerData()->AddCoin(SafeInt(1));
    runner.Finish();
    EXPECT_EQ(stored().coin, 78);
    EXPECT_EQ(stored().cubeBuy, std::vector<std::string>{"aaaaaa"});
    for (const auto& line : Debug::Lines()) EXPECT_NE(line.level, Debug::Level::Error) << line.text;
}
