/*
 * Sounds the clicks, the menu music and the run music through three audio sources made in Awake.
 * Update looks at the music flag and the game state each time and touches a looping source only
 * when what it does differs from what is wanted, so no other class has to report a change. Clicks
 * come through a listener held between OnEnable and OnDisable.
 */
#include "ui/UISound.h"

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(UISound, "UISound") {
    type.Field("clickClip", &UISound::clickClip)
        .Field("musicClip", &UISound::musicClip)
        .Field("clickVolume", &UISound::clickVolume)
        .Field("musicVolume", &UISound::musicVolume)
        .Field("runMusicVolume", &UISound::runMusicVolume);
}

void UISound::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // One source for the clicks (they overlap as one-shots), one for the music.
    clicks_ = gameObject().AddComponent<engine::AudioSource>();
    clicks_->playOnAwake = false;
    // The volumes are copied once, here and below; a later change to the fields does not reach the
    // sources.
    clicks_->volume = clickVolume;
    music_ = gameObject().AddComponent<engine::AudioSource>();
    music_->playOnAwake = false;
    music_->loop = true;
    music_->clip = musicClip;
    music_->volume = musicVolume;
    runMusic_ = gameObject().AddComponent<engine::AudioSource>();
    runMusic_->playOnAwake = false;
    runMusic_->loop = true;
    runMusic_->volume = runMusicVolume;
}

void UISound::OnEnable() {
    tapped_ = engine::Runtime::Current().Get<engine::EventSystem>().onButtonTapped.AddListener(
        [this](engine::Button& b) { OnButtonTapped(b); });
}

void UISound::OnDisable() {
    // The event system may be gone by now, hence the lookup that can give null.
    if (auto* events = engine::Runtime::Current().Find<engine::EventSystem>()) events->onButtonTapped.RemoveListener(tapped_);
    tapped_ = {};
}

void UISound::OnButtonTapped(engine::Button&) {
    if (clicks_ && clickClip) clicks_->PlayOneShot(clickClip);
}

// Integer division groups the levels: 10 gives 9 / 10 + 1 = 1, 11 gives 2, and 101 gives 11, which
// the clamp brings back to 10.
int UISound::MusicWorld(int level) { return std::clamp((level - 1) / 10 + 1, 1, 10); }

std::string UISound::RunMusicClip(int level) { return "Sounds/run_music_" + std::to_string(MusicWorld(level)); }

bool UISound::RunMusicWanted() const {
    DatabaseLoader* loader = DatabaseLoader::Instance();
    if (!loader || !loader->GameSetting().musicOn) return false;
    GameController* game = GameController::Instance();
    return game && game->state == GameState::Playing;
}

// The clip is chosen (and decoded) while the level waits for its first touch, so the run's first
// frame only starts it.
void UISound::UpdateRunMusic() {
    if (!runMusic_) return;
    GameController* game = GameController::Instance();
    if (game && game->state == GameState::None && game->CurrentLevel() != runMusicLevel_) {
        // Noted before the load, so a level without a clip is not looked up again on every update.
        runMusicLevel_ = game->CurrentLevel();
        const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(RunMusicClip(runMusicLevel_));
        // Levels of one world name the same clip, so going from 12 to 13 leaves the source alone.
        if (clip != runMusic_->clip) {
            runMusic_->Stop();
            runMusic_->clip = clip;
            if (clip && engine::Runtime::Current().Get<engine::AudioSystem>().Output()) clip->Decode();
        }
    }
    const bool wanted = RunMusicWanted() && runMusic_->clip;
    if (wanted && !runMusic_->IsPlaying()) runMusic_->Play();
    else if (!wanted && runMusic_->IsPlaying()) runMusic_->Stop();
}

bool UISound::MusicWanted() const {
    DatabaseLoader* loader = DatabaseLoader::Instance();
    if (!loader || !loader->GameSetting().musicOn) return false;
    GameController* game = GameController::Instance();
    // Without a game controller the menu music still plays, while the run music needs one.
    return !game || game->state != GameState::Playing;
}

void UISound::Update() {
    UpdateRunMusic();
    if (!music_ || !musicClip) return;
    const bool wanted = MusicWanted();
    if (wanted && music_->IsPaused()) music_->UnPause();
    else if (wanted && !music_->IsPlaying()) music_->Play();
    else if (!wanted && music_->IsPlaying()) music_->Pause();
}
