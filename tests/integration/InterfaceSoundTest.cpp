// The interface's sounds in the real scenes: every tapped button clicks (a tap that misses the
// buttons does not), and the menu music loops on the menus and waits during a run.
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "ui/UISound.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {
void StepTo(HeadlessRunner& r, double t) {
    while (r.ScriptTime() < t) r.StepFrame();
}
}  // namespace

TEST(InterfaceSound, ButtonsClickAndTheMenuMusicWaitsDuringARun) {
    HeadlessOptions o;
    o.seconds = 30;
    o.screenWidth = 540;
    o.screenHeight = 960;
    // The shop button of the main menu, the shop's close button, then a tap on the road.
    o.script = engine::run::ParseInputScript(
        "3.0 touch began 50 825\n3.1 touch ended 50 825\n"
        "4.5 touch began 490 912\n4.6 touch ended 490 912\n"
        "6.0 touch began 270 500\n6.1 touch ended 270 500\n");
    HeadlessRunner runner(o);
    runner.Start();
    engine::AudioSystem& audio = runner.runtime().Get<engine::AudioSystem>();

    StepTo(runner, 2.9);
    auto* sound = runner.runtime().FindObjectOfType<UISound>();
    ASSERT_NE(sound, nullptr);
    std::vector<engine::AudioSource*> sources;
    sound->gameObject().GetComponents(sources);
    engine::AudioSource* music = nullptr;
    for (auto* s : sources)
        if (s->loop) music = s;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying()) << "the main menu has its music";
    EXPECT_EQ(audio.CountPlayed("Sounds/click"), 0);

    StepTo(runner, 4.0);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Shop"), nullptr) << "the shop button opened the shop";
    EXPECT_EQ(audio.CountPlayed("Sounds/click"), 1);
    StepTo(runner, 5.5);
    EXPECT_EQ(audio.CountPlayed("Sounds/click"), 2) << "the close button";

    StepTo(runner, 6.5);
    ASSERT_EQ(GameController::Instance()->state, GameState::Playing);
    EXPECT_EQ(audio.CountPlayed("Sounds/click"), 2) << "a tap on the road is not a button";
    EXPECT_FALSE(music->IsPlaying()) << "the run has its own sounds";
    EXPECT_TRUE(music->IsPaused());

    // With the music off, the menus stay quiet too.
    DatabaseLoader::Instance()->GameSetting().musicOn = false;
    GameController::Instance()->state = GameState::None;
    StepTo(runner, 7.0);
    EXPECT_FALSE(music->IsPlaying());
    DatabaseLoader::Instance()->GameSetting().musicOn = true;
    StepTo(runner, 7.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(audio.CountPlayed("Sounds/menu_music_loop"), 1) << "the loop resumes rather than restarting";
    runner.Finish();
}
