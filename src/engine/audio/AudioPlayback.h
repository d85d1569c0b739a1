#pragma once
// One sound the game started, as the audio system's log keeps it (tests read it whether or not a
// sound device exists).
#include <string_view>

#include "engine/Ref.h"

namespace engine {

class AudioSource;

struct AudioPlayback {
    /// The clip's resource name (kept by the audio system for as long as it lives).
    std::string_view clip;
    /// The source's volume times the one-shot's volume scale (before the master volume).
    float volume = 1;
    /// The master volume (AudioListener) when it started.
    float masterVolume = 1;
    /// Game time when it started.
    double time = 0;
    bool oneShot = false;
    /// How much faster (and higher) than recorded it plays.
    float pitch = 1;
    Ref<AudioSource> source;
    /// The name of the source's object (kept for after the object is gone, by the audio system).
    std::string_view objectName;
};

}  // namespace engine
