#pragma once
// The interface's own sounds, kept for the whole session from the loading scene: a click for
// every button a finger taps, the menu music, which loops while no run is being played and
// waits (paused, so it picks up where it was) during a run, and the run music of the level's
// world, which loops under the effects from the first touch to the end of the run. The music
// follows the player's music flag; the sound switch silences all of it through the master
// volume, like every other sound.
#include <string>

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
    /// Whether the run music should be sounding now: music on, and a run under way.
    bool RunMusicWanted() const;
    /// The world whose music plays on `level`: ten worlds of ten levels (1-10, 11-20, ...), the
    /// last one going on past level 100.
    static int MusicWorld(int level);
    /// The run music clip of `level`.
    static std::string RunMusicClip(int level);
    const engine::AudioSource* RunMusicSource() const { return runMusic_.get(); }

    // Set in the scene.
    const engine::AudioClip* clickClip = nullptr;
    const engine::AudioClip* musicClip = nullptr;
    float clickVolume = 0.8f;
    float musicVolume = 0.45f;
    /// Under the pickups and hits.
    float runMusicVolume = 0.3f;

private:
    void OnButtonTapped(engine::Button& button);

    engine::Ref<engine::AudioSource> clicks_;
    engine::Ref<engine::AudioSource> music_;
    engine::Ref<engine::AudioSource> runMusic_;
    int runMusicLevel_ = 0;  // the level whose clip runMusic_ holds
    void UpdateRunMusic();
    engine::ListenerHandle tapped_;
};
