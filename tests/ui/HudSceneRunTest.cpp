// Headless runs from the app's first scene: the shipped loading scene hands over to a play scene
// holding the shipped HUD, which opens on the main menu; the back key's exit question ends the
// run when answered yes. The play scene here is a stand-in with the HUD and a camera only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "ui/ConfirmPopup.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"

using namespace testing_support;

class HudSceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        DatabaseLoader::ResetForTests();
        UIController::ResetForTests();
        engine::Application::ClearQuitRequest();
        // The shipped resources, with a play scene of this test's own beside the loading scene.
        namespace fs = std::filesystem;
        const fs::path shipped = PENDLOW_SOURCE_RESOURCES;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Scenes")
                fs::create_symlink(entry.path(), fs::path(res.Root()) / entry.path().filename());
        std::ifstream loading(shipped / "Scenes/Loading.json");
        res.Write("Scenes/Loading.json", std::string(std::istreambuf_iterator<char>(loading), {}));
        res.Write("Scenes/Play.json", R"({"type": "Scene", "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "HUD", "template": "Prefabs/HUD"}]})");
        engine::Resources::ClearCache();
        engine::Localization::Reset();
        engine::Localization::SetLanguage("en");
    }
    void TearDown() override { engine::Application::ClearQuitRequest(); }

    static bool HasScene(engine::Runtime& rt, const std::string& name) {
        for (const auto& s : rt.Scenes())
            if (s->Name() == name) return true;
        return false;
    }
    TempResources res;
};

TEST_F(HudSceneRun, AppOpensOnTheLoadingSceneAndTheHudTakesOverOnTheMainMenu) {
    engine::run::HeadlessOptions options;
    options.firstScene = "Loading";
    engine::run::HeadlessRunner runner(std::move(options));
    runner.Start();
    engine::Runtime& rt = runner.runtime();
    EXPECT_TRUE(HasScene(rt, "Loading"));
    DatabaseLoader::Instance()->PlayerData()->AddCoin(SafeInt(4321));
    runner.StepFrame();
    EXPECT_TRUE(HasScene(rt, "Loading")) << "the loading screen is shown";
    EXPECT_FALSE(HasScene(rt, "Play"));
    while (runner.ScriptTime() < 0.1) runner.StepFrame();
    EXPECT_FALSE(HasScene(rt, "Loading"));
    ASSERT_TRUE(HasScene(rt, "Play"));
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->playMenu->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->gameOver->gameObject().ActiveInHierarchy());
    EXPECT_EQ(ui->coinText->text, "4,321");
    runner.Finish();
}

// The first frame drawn of the play scene shows the main menu only: the panels a waiting level
// hides are hidden before anything is drawn.
TEST_F(HudSceneRun, TheFirstFrameOfThePlaySceneShowsNoHiddenPanel) {
    engine::run::HeadlessOptions options;
    options.firstScene = "Loading";
    std::vector<std::string> drawnUnder;  // the panels with something drawn in the first frame
    bool seen = false;
    options.afterFrame = [&](engine::Runtime& rt) {
        if (seen || !HasScene(rt, "Play")) return;
        seen = true;
        UIController* ui = UIController::Instance();
        ASSERT_NE(ui, nullptr);
        std::vector<engine::UiDrawItem> items;
        rt.Get<engine::UiSystem>().CollectDrawList(items);
        for (const engine::UiDrawItem& item : items)
            for (const engine::Transform* t = &item.graphic->transform(); t; t = t->Parent())
                if (t->Parent() == &ui->transform()) {
                    drawnUnder.push_back(t->gameObject().Name());
                    break;
                }
    };
    engine::run::HeadlessRunner runner(std::move(options));
    runner.Start();
    while (!seen && runner.ScriptTime() < 3) runner.StepFrame();
    ASSERT_TRUE(seen);
    EXPECT_NE(std::find(drawnUnder.begin(), drawnUnder.end(), "MainMenu"), drawnUnder.end());
    EXPECT_EQ(std::find(drawnUnder.begin(), drawnUnder.end(), "ResultPanel"), drawnUnder.end());
    EXPECT_EQ(std::find(drawnUnder.begin(), drawnUnder.end(), "PlayMenu"), drawnUnder.end());
    runner.Finish();
}

TEST_F(HudSceneRun, YesToTheExitQuestionEndsTheRun) {
    engine::run::HeadlessOptions options;
    options.firstScene = "Loading";
    options.seconds = 10;
    // The yes button sits left of the centre in the lower half of the question, at 1080 x 1920.
    options.script = engine::run::ParseInputScript(
        "2.0 back\n"
        "2.5 touch began 340 760\n"
        "2.6 touch ended 340 760\n");
    engine::run::HeadlessRunner runner(std::move(options));
    std::ostringstream summary;
    runner.Run(summary);
    EXPECT_GE(runner.ScriptTime(), 2.6 + 0.2 - 0.02) << "the yes button bounces before it answers";
    EXPECT_LT(runner.ScriptTime(), 3.0) << summary.str();
}
