/*
 * Generates clips as float sample buffers and shapes them in place. Tone and Noise ask their
 * curves for a value at every sample, MixInto layers the buffers, and the filters run over them
 * from the first sample to the last. Finish or FinishLoop comes last, because it sets the final
 * peak and later mixing would change it. Filter state lives within one call, so nothing carries
 * over between clips.
 */
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::synth {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float WaveAt(Wave wave, float phase) {  // phase in turns, 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back, so it needs a phase already
            // wrapped into one turn.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square: {
            float v = 0;
            // Odd harmonics 1, 3, 5 and 7, each weighted by 1/k, approximate a square without its
            // higher overtones.
            for (int k = 1; k <= 7; k += 2) v += std::sin(kTau * phase * static_cast<float>(k)) / static_cast<float>(k);
            return v * 1.1f;
        }
        case Wave::Saw: {
            float v = 0;
            for (int k = 1; k <= 6; ++k) v += std::sin(kTau * phase * static_cast<float>(k)) / static_cast<float>(k);
            return v * 0.55f;
        }
    }
    return 0;
}

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void RemoveOffset(Samples& s) {
    if (s.empty()) return;
    double sum = 0;
    for (float v : s) sum += v;
    float mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s) v -= mean;
}

void Scale(Samples& s, float peakDb) {
    float p = Peak(s);
    // A silent or empty clip has no peak to divide by and stays as it is.
    if (p <= 0) return;
    // Decibels become an amplitude first: -3 dB is about 0.708, so a peak of 0.5 gets a gain of
    // about 1.42.
    float g = std::pow(10.0f, peakDb / 20.0f) / p;
    for (float& v : s) v *= g;
}

struct SvfState {
    float low = 0, band = 0;
};

// Advances a state-variable filter by one sample. The order matters: low uses the previous band,
// high uses the new low, and band then takes in high. The centre is capped at 8820 Hz to hold the
// step f down, and multiplying the result by damp offsets the resonance gain that a higher q
// brings.
float SvfStep(SvfState& st, float in, float centre, float q) {
    float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(centre, kRate * 0.2f) / kRate);
    float damp = 1.0f / q;
    st.low += f * st.band;
    float high = in - st.low - damp * st.band;
    st.band += f * high;
    return st.band * damp;
}

}  // namespace

size_t Count(float seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

Samples Tone(float seconds, Wave wave, const Curve& pitch, const Curve& loudness) {
    Samples s(Count(seconds));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        s[i] = WaveAt(wave, static_cast<float>(phase)) * loudness(t);
        // Adding up the pitch step by step keeps the wave continuous while the pitch glides;
        // computing pitch times t would make the phase jump.
        phase += pitch(t) / kRate;
        phase -= std::floor(phase);
    }
    return s;
}

Samples Noise(float seconds, uint32_t seed, const Curve& loudness) {
    Samples s(Count(seconds));
    // Xorshift never leaves zero, so a zero seed needs a replacement.
    uint32_t x = seed ? seed : 0x9e3779b9u;
    for (size_t i = 0; i < s.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        float white = static_cast<float>(x >> 8) / static_cast<float>(1 << 23) - 1.0f;
        s[i] = white * loudness(static_cast<float>(i) / kRate);
    }
    return s;
}

Curve Pluck(float attack, float decay) {
    return [=](float t) {
        if (t < attack) return t / attack;
        // At t = attack + decay the exponent is -6.9, which leaves about 0.001, or -60 dB.
        return std::exp(-6.9f * (t - attack) / decay);
    };
}

Curve Swell(float attack, float length, float release) {
    return [=](float t) {
        if (t < attack) return t / attack;
        if (t > length) return 0.0f;
        if (t > length - release) return (length - t) / release;
        return 1.0f;
    };
}

Curve Glide(float from, float to, float seconds) {
    // Equal times give equal pitch ratios: 330 to 1320 Hz passes 660 halfway. Both ends must be
    // positive.
    return [=](float t) { return from * std::pow(to / from, std::clamp(t / seconds, 0.0f, 1.0f)); };
}

Curve Constant(float value) {
    return [=](float) { return value; };
}

void MixInto(Samples& dst, const Samples& src, float at, float gain) {
    size_t start = Count(at);
    // Growth adds zeros, so a gap before the new sound is silent and overlaps simply add up.
    if (dst.size() < start + src.size()) dst.resize(start + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void LowPass(Samples& s, float cornerHz) {
    float a = 1.0f - std::exp(-kTau * cornerHz / kRate);
    float y = 0;
    for (float& v : s) v = y += a * (v - y);
}

void HighPass(Samples& s, float cornerHz) {
    float a = 1.0f - std::exp(-kTau * cornerHz / kRate);
    float low = 0;
    for (float& v : s) {
        low += a * (v - low);
        // Taking the low-passed signal away from the input leaves the part above the corner.
        v -= low;
    }
}

void BandPass(Samples& s, const Curve& centreHz, float q) {
    SvfState st;
    for (size_t i = 0; i < s.size(); ++i) s[i] = SvfStep(st, s[i], centreHz(static_cast<float>(i) / kRate), q);
}

void BandPassLoop(Samples& s, float centreHz, float q) {
    SvfState st;
    // The first lap discards its output and only settles the filter state, so the second starts as
    // if the loop had already been playing.
    for (float v : s) SvfStep(st, v, centreHz, q);
    for (float& v : s) v = SvfStep(st, v, centreHz, q);
}

void Finish(Samples& s, float peakDb) {
    RemoveOffset(s);
    // Short raised-cosine fades: enough to take away the click of a cut, too short to hear.
    size_t in = std::min(s.size() / 4, Count(0.002f)), out = std::min(s.size() / 4, Count(0.01f));
    // Each fade covers at most a quarter of the clip, so the two cannot overlap, and an empty clip
    // skips both loops.
    for (size_t i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / out);
    Scale(s, peakDb);
}

void FinishLoop(Samples& s, float peakDb) {
    RemoveOffset(s);
    Scale(s, peakDb);
}

float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

}  // namespace assetgen::synth
