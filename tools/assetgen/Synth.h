#pragma once
// The small synthesiser behind the game's sounds: oscillators with a pitch that can glide,
// envelopes, seeded noise, simple filters and the finishing steps every clip gets (no offset,
// a moderate peak, no click at either end). Everything is computed in float at 44.1 kHz from
// fixed seeds, so a clip is the same on every run.
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen::synth {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;
/// A value that changes over the clip: time in seconds from the start of the sound.
using Curve = std::function<float(float t)>;

enum class Wave {
    Sine,
    Triangle,
    Square,  // softened (few harmonics), so it stays clean at high pitches
    Saw,     // the first harmonics only, for the same reason
};

/// Number of samples in a duration.
size_t Count(float seconds);

/// A tone of `seconds` whose pitch (Hz) and loudness (0..1) follow the curves.
Samples Tone(float seconds, Wave wave, const Curve& pitch, const Curve& loudness);
/// White noise from a seed, shaped by a loudness curve.
Samples Noise(float seconds, uint32_t seed, const Curve& loudness);

/// Loudness curves: a linear rise over `attack` seconds, then an exponential fall that loses
/// 60 dB over `decay` seconds.
Curve Pluck(float attack, float decay);
/// A rise, a level held, and a linear fall ending at `length`.
Curve Swell(float attack, float length, float release);
/// Pitch glides: exponential from `from` to `to` over `seconds`, then held.
Curve Glide(float from, float to, float seconds);
Curve Constant(float value);

/// Adds `src` times `gain` into `dst` starting at `at` seconds, growing `dst` as needed.
void MixInto(Samples& dst, const Samples& src, float at = 0.0f, float gain = 1.0f);

/// One-pole filters with a fixed corner (Hz).
void LowPass(Samples& s, float cornerHz);
void HighPass(Samples& s, float cornerHz);
/// A resonant band-pass whose centre follows a curve; `q` sets the width.
void BandPass(Samples& s, const Curve& centreHz, float q);
/// Band-pass run around a loop twice, keeping the second lap, so the end flows into the start.
void BandPassLoop(Samples& s, float centreHz, float q);

/// The finishing steps of a one-shot clip: remove any offset, fade the first and last few
/// milliseconds, and scale to a peak of `peakDb` dBFS.
void Finish(Samples& s, float peakDb = -3.0f);
/// The same for a loop: no fades (it has no ends), only offset and level.
void FinishLoop(Samples& s, float peakDb = -3.0f);

/// Note frequency from a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi);

}  // namespace assetgen::synth
