// The main menu's music: four bars at 120 beats a minute (eight seconds) that loop without a seam.
// Notes that ring past the end of the loop wrap round to its start, as they would when it repeats.
#include <cmath>

#include "assetgen/Synth.h"

namespace assetgen {

using namespace synth;

namespace {

constexpr float kBeat = 0.5f;
constexpr float kLoop = 16 * kBeat;

void AddWrapped(Samples& loop, const Samples& note, float at, float gain) {
    size_t start = Count(at);
    for (size_t i = 0; i < note.size(); ++i) loop[(start + i) % loop.size()] += note[i] * gain;
}

Samples Plucked(int midi, float length, Wave wave, float decay) {
    return Tone(length, wave, Constant(Note(midi)), synth::Pluck(0.005f, decay));
}

}  // namespace

Samples MenuMusic() {
    Samples loop(Count(kLoop));
    // C, A minor, F, G: one chord a bar.
    const int roots[4] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        float t0 = static_cast<float>(bar) * 4 * kBeat;
        // A soft pad holds the chord under the whole bar, so the beat never drops into silence.
        for (int n : chords[bar])
            AddWrapped(loop,
                       Tone(4 * kBeat + 0.3f, Wave::Triangle, Constant(Note(n)), Swell(0.25f, 4 * kBeat + 0.3f, 0.6f)),
                       t0, 0.06f);
        // Bass on every beat, an octave jump on the second and fourth.
        for (int beat = 0; beat < 4; ++beat) {
            int n = roots[bar] + (beat % 2 ? 12 : 0);
            AddWrapped(loop, Plucked(n, 0.6f, Wave::Triangle, 0.9f), t0 + beat * kBeat, 0.5f);
        }
        // Chord stabs on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            for (int n : chords[bar])
                AddWrapped(loop, Plucked(n, 0.3f, Wave::Square, 0.22f), t0 + (beat + 0.5f) * kBeat, 0.09f);
        }
    }
    // A bouncy tune in eighths over the chords (0 = rest).
    const int tune[32] = {72, 0, 76, 79, 0, 76, 74, 72, 72, 0, 69, 72, 0, 76, 74, 0,
                          69, 0, 72, 77, 0, 76, 72, 69, 71, 0, 74, 79, 0, 77, 74, 71};
    for (int i = 0; i < 32; ++i) {
        if (!tune[i]) continue;
        Samples note = Tone(0.4f, Wave::Triangle, Constant(Note(tune[i])), synth::Pluck(0.005f, 0.35f));
        AddWrapped(loop, note, static_cast<float>(i) * kBeat * 0.5f, 0.35f);
    }
    // A soft shaker of filtered noise on every eighth.
    for (int i = 0; i < 32; ++i) {
        Samples hat = Noise(0.05f, 100u + static_cast<uint32_t>(i), synth::Pluck(0.001f, 0.04f));
        HighPass(hat, 6000);
        AddWrapped(loop, hat, static_cast<float>(i) * kBeat * 0.5f, i % 2 ? 0.12f : 0.2f);
    }
    return loop;
}

}  // namespace assetgen
