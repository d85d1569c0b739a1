#pragma once
// One synthesised clip of the game, before it becomes an Ogg Vorbis file.
#include <string>

#include "assetgen/Synth.h"

namespace assetgen {

struct SoundClip {
    std::string name;        // resource name, "Sounds/coin"
    synth::Samples samples;  // mono, 44.1 kHz
    bool loops = false;      // played as a loop: its end must flow into its start
    float quality = 0.0f;    // the encoder's quality (-0.1 to 1): the long loops go lower
    int rate = synth::kRate;  // the stored sample rate: the music is kept at a fraction
};

/// Every clip the game plays, made afresh.
std::vector<SoundClip> MakeSoundClips();

}  // namespace assetgen
