/*
 * Plays a click when a button is tapped and keeps the music in step with the settings and the game
 * state. Awake builds both audio sources, and the tap listener lives from OnEnable to OnDisable.
 * Update compares MusicWanted with what the music source is doing in every frame, so nobody has to
 * report a change.
 */
#include "ui/UISound.h"

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/ui/EventSystem.h"

ENGINE_REGISTER_COMPONENT(UISound, "UISound") {
    type.Field("clickClip", &UISound::clickClip)
        .Field("musicClip", &UISound::musicClip)
        .Field("clickVolume", &UISound::clickVolume)
        .Field("musicVolume", &UISound::musicVolume);
}

void UISound::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // One source for the clicks (they overlap as one-shots), one for the music.
    clicks_ = gameObject().AddComponent<engine::AudioSource>();
    clicks_->playOnAwake = false;
    clicks_->volume = clickVolume;
    music_ = gameObject().AddComponent<engine::AudioSource>();
    music_->playOnAwake = false;
    music_->loop = true;
    music_->clip = musicClip;
    music_->volume = musicVolume;
}

void UISound::OnEnable() {
    tapped_ = engine::Runtime::Current().Get<engine::EventSystem>().onButtonTapped.AddListener(
        [this](engine::Button& b) { OnButtonTapped(b); });
}

void UISound::OnDisable() {
    // The event system may already be gone here, hence the null test.
    if (auto* events = engine::Runtime::Current().Find<engine::EventSystem>()) events->onButtonTapped.RemoveListener(tapped_);
    tapped_ = {};
}

void UISound::OnButtonTapped(engine::Button&) {
    if (clicks_ && clickClip) clicks_->PlayOneShot(clickClip);
}

// Without a loader the music stays off; without a game controller the setting alone decides.
bool UISound::MusicWanted() const {
    DatabaseLoader* loader = DatabaseLoader::Instance();
    if (!loader || !loader->GameSetting().musicOn) return false;
    GameController* game = GameController::Instance();
    return !game || game->state != GameState::Playing;
}

void UISound::Update() {
    if (!music_ || !musicClip) return;
    const bool wanted = MusicWanted();
    // Paused music is resumed; Play is left for a source that is neither paused nor playing.
    if (wanted && music_->IsPaused()) music_->UnPause();
    else if (wanted && !music_->IsPlaying()) music_->Play();
    else if (!wanted && music_->IsPlaying()) music_->Pause();
}
