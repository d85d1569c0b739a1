#pragma once
// The interface's own sounds, kept for the whole session from the loading scene: a click for
// every button a finger taps, and the menu music, which loops while no run is being played and
// waits (paused, so it picks up where it was) during a run. The music follows the player's music
// flag; the sound switch silences both through the master volume, like every other sound.
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class Button;
}

class UISound : public engine::Behaviour {
    ENGINE_TYPE(UISound);

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Whether the music should be sounding now: music on, and no run under way.
    bool MusicWanted() const;

    // Set in the scene.
    const engine::AudioClip* clickClip = nullptr;
    const engine::AudioClip* musicClip = nullptr;
    float clickVolume = 0.8f;
    float musicVolume = 0.45f;

private:
    void OnButtonTapped(engine::Button& button);

    engine::Ref<engine::AudioSource> clicks_;
    engine::Ref<engine::AudioSource> music_;
    engine::ListenerHandle tapped_;
};
