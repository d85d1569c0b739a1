// The music: the main menu's four bars at 120 beats a minute (eight seconds), and one short loop
// per world under the runs. Every loop repeats without a seam: notes that ring past its end wrap
// round to its start, as they would when it repeats.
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

// A world's run loop: two bars of a driving beat in the world's own key, mode, pace and lead
// voice, so that each world sounds its own while all of them sit under the effects.
Samples RunMusic(int world) {
    struct Style {
        int root;      // MIDI note of the key
        bool minor;
        float bpm;
        Wave lead;
        int pattern;   // which tune of the four
    };
    static constexpr Style kStyles[10] = {
        {60, false, 128, Wave::Triangle, 0}, {62, false, 132, Wave::Square, 1}, {57, true, 124, Wave::Triangle, 2},
        {64, false, 136, Wave::Saw, 3},      {59, true, 130, Wave::Square, 0},  {65, false, 126, Wave::Triangle, 1},
        {55, true, 134, Wave::Saw, 2},       {63, false, 140, Wave::Square, 3}, {58, true, 128, Wave::Triangle, 1},
        {61, false, 144, Wave::Saw, 0},
    };
    const Style& st = kStyles[(world - 1 + 10) % 10];
    const float beat = 60.0f / st.bpm;
    Samples loop(Count(8 * beat));
    // Scale degrees to semitones.
    const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
    auto degree = [&](int d) {
        const int octave = d >= 0 ? d / 7 : (d - 6) / 7;
        const int i = d - octave * 7;
        return st.root + 12 * octave + (st.minor ? minor[i] : major[i]);
    };
    // Two chords a bar: I, VI, IV, V in degrees.
    const int chordRoots[4] = {0, 5, 3, 4};
    for (int half = 0; half < 4; ++half) {
        const float t0 = static_cast<float>(half) * 2 * beat;
        const int r = chordRoots[half];
        for (int k : {0, 2, 4})
            AddWrapped(loop,
                       Tone(2 * beat + 0.2f, Wave::Triangle, Constant(Note(degree(r + k))), Swell(0.05f, 2 * beat + 0.2f, 0.3f)),
                       t0, 0.045f);
        // Bass in eighths, root and fifth.
        for (int e = 0; e < 4; ++e) {
            const int n = degree(r) - 24 + (e % 2 ? 7 : 0);
            AddWrapped(loop, Plucked(n, 0.3f, Wave::Triangle, 0.25f), t0 + e * beat * 0.5f, 0.45f);
        }
    }
    // The tune in eighths over two bars, in scale degrees above the key (-99 = rest).
    constexpr int R = -99;
    static constexpr int kTunes[4][16] = {
        {4, R, 2, 4, 7, R, 4, 2, 5, R, 4, 2, 4, R, 1, R},
        {0, 2, 4, R, 4, 5, 4, 2, 3, R, 2, 3, 4, R, 6, R},
        {7, R, 6, 4, 2, R, 4, R, 3, 4, 5, R, 4, 2, 1, R},
        {2, 4, R, 7, R, 6, 4, R, 5, R, 3, 5, 4, R, 2, R},
    };
    for (int i = 0; i < 16; ++i) {
        const int d = kTunes[st.pattern][i];
        if (d == R) continue;
        AddWrapped(loop, Tone(0.3f, st.lead, Constant(Note(degree(d) + 12)), synth::Pluck(0.004f, 0.26f)),
                   static_cast<float>(i) * beat * 0.5f, 0.22f);
    }
    // A kick on every beat and a shaker on the off-beats keep the run moving.
    for (int b = 0; b < 8; ++b) {
        AddWrapped(loop, Tone(0.16f, Wave::Sine, Glide(140, 50, 0.1f), synth::Pluck(0.002f, 0.15f)),
                   static_cast<float>(b) * beat, 0.55f);
        Samples hat = Noise(0.04f, 300u + static_cast<uint32_t>(world * 16 + b), synth::Pluck(0.001f, 0.03f));
        HighPass(hat, 2500);
        AddWrapped(loop, hat, (static_cast<float>(b) + 0.5f) * beat, 0.12f);
    }
    return loop;
}

// A loop at 1/`factor` of the sample rate: low-passed twice at `cornerHz`, under the new limit,
// then every factor-th sample. The low-pass runs round the loop twice so that its end flows into
// its start.
Samples Downsampled(const Samples& s, int factor, float cornerHz) {
    Samples twice(s);
    twice.insert(twice.end(), s.begin(), s.end());
    LowPass(twice, cornerHz);
    LowPass(twice, cornerHz);
    Samples out;
    out.reserve(s.size() / static_cast<size_t>(factor) + 1);
    for (size_t i = s.size(); i + static_cast<size_t>(factor) - 1 < twice.size(); i += static_cast<size_t>(factor))
        out.push_back(twice[i]);
    return out;
}

}  // namespace assetgen
