// The interface's sounds in the real scenes: every tapped button clicks (a tap that misses the
// buttons does not), the menu music loops on the menus and waits during a run, and the run has
// its world's music under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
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
        if (s->loop && s->clip == sound->musicClip) music = s;
    ASSERT_NE(music, nullptr);
    const engine::AudioSource* runMusic = sound->RunMusicSource();
    ASSERT_NE(runMusic, nullptr);
    EXPECT_FALSE(runMusic->IsPlaying()) << "no run yet";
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
    ASSERT_TRUE(runMusic->IsPlaying()) << "the run has its world's music";
    ASSERT_NE(runMusic->clip, nullptr);
    EXPECT_EQ(runMusic->clip->Name(), UISound::RunMusicClip(GameController::Instance()->CurrentLevel()));
    EXPECT_LT(runMusic->volume, 0.5f) << "under the effects";

    // With the music off, the menus stay quiet too.
    DatabaseLoader::Instance()->GameSetting().musicOn = false;
    GameController::Instance()->state = GameState::None;
    StepTo(runner, 7.0);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(runMusic->IsPlaying()) << "the run music ends with the run";
    DatabaseLoader::Instance()->GameSetting().musicOn = true;
    StepTo(runner, 7.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(audio.CountPlayed("Sounds/menu_music_loop"), 1) << "the loop resumes rather than restarting";
    runner.Finish();
}

// Ten worlds of ten levels, each with a loop of its own; past the last level the last world's.
TEST(InterfaceSound, EachWorldHasItsOwnRunMusic) {
    struct Case {
        int level, world;
    };
    for (Case c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{55, 6}, Case{91, 10}, Case{100, 10}, Case{140, 10}})
        EXPECT_EQ(UISound::MusicWorld(c.level), c.world) << "level " << c.level;
    std::vector<const engine::AudioClip*> clips;
    for (int level = 1; level <= 100; level += 10) {
        const auto* clip = engine::Resources::Load<engine::AudioClip>(UISound::RunMusicClip(level));
        ASSERT_NE(clip, nullptr) << UISound::RunMusicClip(level);
        EXPECT_GT(clip->Length(), 3.0f) << clip->Name();
        EXPECT_EQ(std::find(clips.begin(), clips.end(), clip), clips.end());
        clips.push_back(clip);
    }
}
