// The game's sound effects: short, bright and clean, each made from a few oscillators and noise.
#include <cmath>
#include <numbers>

#include "assetgen/SoundClip.h"

namespace assetgen {

using namespace synth;

namespace {

// A coin on the road: two quick rising square blips, the classic bright pickup.
Samples CoinPickup() {
    Samples s;
    MixInto(s, Tone(0.07f, Wave::Square, Constant(Note(83)), Swell(0.003f, 0.07f, 0.01f)), 0.0f, 0.6f);
    MixInto(s, Tone(0.28f, Wave::Square, Constant(Note(88)), Pluck(0.003f, 0.25f)), 0.06f, 0.6f);
    LowPass(s, 9000);
    return s;
}

// The magnet: a shimmering upward sweep with a vibrato, then a sparkle on top.
Samples MagnetPickup() {
    auto pitch = [](float t) {
        return Glide(330, 1320, 0.35f)(t) * (1.0f + 0.03f * std::sin(2 * std::numbers::pi_v<float> * 18 * t));
    };
    Samples s = Tone(0.5f, Wave::Triangle, pitch, Swell(0.02f, 0.5f, 0.2f));
    MixInto(s, Tone(0.3f, Wave::Sine, Constant(Note(96)), Pluck(0.005f, 0.25f)), 0.3f, 0.35f);
    MixInto(s, Tone(0.3f, Wave::Sine, Constant(Note(100)), Pluck(0.005f, 0.2f)), 0.36f, 0.3f);
    return s;
}

// A cube joining the stack: a soft round pop, pitch falling fast.
Samples CubePickup() {
    Samples s = Tone(0.14f, Wave::Sine, Glide(720, 240, 0.08f), Pluck(0.002f, 0.12f));
    Samples tap = Noise(0.02f, 11, Pluck(0.001f, 0.015f));
    LowPass(tap, 3000);
    MixInto(s, tap, 0.0f, 0.3f);
    return s;
}

// Knocked into a wall: a low body thump with a dull crunch of noise.
Samples Impact() {
    Samples s = Tone(0.4f, Wave::Sine, Glide(130, 42, 0.25f), Pluck(0.003f, 0.35f));
    Samples crunch = Noise(0.18f, 23, Pluck(0.002f, 0.15f));
    LowPass(crunch, 900);
    LowPass(crunch, 900);
    MixInto(s, crunch, 0.0f, 1.4f);
    return s;
}

// Lava and holes: a seamless sizzle loop. Hiss from band-passed noise that breathes with a slow
// swell (a whole number of swells per loop), sprinkled with crackles.
Samples Sizzle() {
    const float length = 2.0f;
    const float pi = std::numbers::pi_v<float>;
    Samples hiss = Noise(length, 31, [=](float t) { return 0.7f + 0.3f * std::sin(2 * pi * 2 * t / length); });
    BandPassLoop(hiss, 4200, 0.8f);
    Samples low = Noise(length, 37, Constant(1));
    BandPassLoop(low, 700, 1.5f);
    MixInto(hiss, low, 0.0f, 0.35f);
    // Crackles end well before the loop point so none is cut by the wrap.
    uint32_t x = 12345;
    for (int i = 0; i < 26; ++i) {
        x = x * 1664525u + 1013904223u;
        float at = static_cast<float>(x >> 8) / static_cast<float>(1 << 24) * (length - 0.05f);
        Samples pop = Noise(0.012f, x | 1u, Pluck(0.0005f, 0.01f));
        HighPass(pop, 2000);
        MixInto(hiss, pop, at, 0.9f);
    }
    hiss.resize(Count(length));
    return hiss;
}

// Speed-up: a rising whoosh of filtered noise over a climbing saw.
Samples SpeedUp() {
    Samples whoosh = Noise(0.8f, 41, Swell(0.25f, 0.8f, 0.4f));
    BandPass(whoosh, Glide(300, 3500, 0.7f), 2.5f);
    Samples engine = Tone(0.8f, Wave::Saw, Glide(110, 440, 0.7f), Swell(0.1f, 0.8f, 0.35f));
    LowPass(engine, 2500);
    MixInto(whoosh, engine, 0.0f, 0.25f);
    return whoosh;
}

// A bell-like note: a sine with a quieter octave and twelfth, each dying a little faster.
Samples Bell(int midi, float length) {
    Samples s = Tone(length, Wave::Sine, Constant(Note(midi)), Pluck(0.004f, length));
    MixInto(s, Tone(length, Wave::Sine, Constant(Note(midi + 12)), Pluck(0.003f, length * 0.6f)), 0.0f, 0.35f);
    MixInto(s, Tone(length, Wave::Sine, Constant(Note(midi + 19)), Pluck(0.002f, length * 0.3f)), 0.0f, 0.15f);
    return s;
}

// Level won: a quick major arpeggio up to a held chord.
Samples WinJingle() {
    Samples s;
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) MixInto(s, Bell(run[i], 0.5f), 0.11f * static_cast<float>(i), 0.5f);
    for (int n : {72, 76, 79, 84, 88}) MixInto(s, Bell(n, 1.2f), 0.5f, 0.3f);
    return s;
}

// Level lost: three sagging steps down, a soft triangle with a slow vibrato on the last.
Samples FailJingle() {
    Samples s;
    const int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        MixInto(s, Tone(0.3f, Wave::Triangle, Constant(Note(steps[i])), Pluck(0.01f, 0.5f)), 0.28f * i, 0.6f);
    auto sag = [](float t) {
        return Glide(Note(64), Note(62), 0.6f)(t) * (1.0f + 0.012f * std::sin(2 * std::numbers::pi_v<float> * 6 * t));
    };
    MixInto(s, Tone(0.75f, Wave::Triangle, sag, Swell(0.01f, 0.75f, 0.4f)), 0.84f, 0.6f);
    LowPass(s, 4000);
    return s;
}

// A coin landing in the counter on the result screen: a tiny high tick, fine to repeat.
Samples CoinTick() {
    Samples s = Tone(0.07f, Wave::Sine, Constant(Note(95)), Pluck(0.001f, 0.06f));
    MixInto(s, Tone(0.05f, Wave::Sine, Constant(Note(102)), Pluck(0.001f, 0.03f)), 0.0f, 0.4f);
    return s;
}

// A button press: a short woody click.
Samples Click() {
    Samples s = Tone(0.05f, Wave::Sine, Glide(1500, 900, 0.03f), Pluck(0.001f, 0.04f));
    Samples tick = Noise(0.01f, 53, Pluck(0.0005f, 0.008f));
    HighPass(tick, 1500);
    MixInto(s, tick, 0.0f, 0.4f);
    return s;
}

// The gift box opening: a puff of air as the lid pops, then a sparkling run.
Samples GiftOpen() {
    Samples s = Noise(0.3f, 61, Pluck(0.01f, 0.25f));
    BandPass(s, Glide(600, 2500, 0.2f), 2.0f);
    Samples pop = Tone(0.12f, Wave::Sine, Glide(500, 900, 0.05f), Pluck(0.002f, 0.1f));
    MixInto(s, pop, 0.0f, 0.8f);
    const int sparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) MixInto(s, Bell(sparkle[i], 0.4f), 0.12f + 0.07f * static_cast<float>(i), 0.35f);
    return s;
}

// The later worlds' pieces, each with a voice of its own.
// A plus gate: three rising bell notes. A minus gate: the same falling, duller.
Samples GateUp() {
    Samples s;
    for (int k = 0; k < 3; ++k)
        MixInto(s, Tone(0.22f, Wave::Triangle, Constant(Note(79 + 4 * k)), Pluck(0.003f, 0.2f)), 0.06f * k, 0.5f);
    return s;
}
Samples GateDown() {
    Samples s;
    for (int k = 0; k < 3; ++k)
        MixInto(s, Tone(0.24f, Wave::Square, Constant(Note(67 - 4 * k)), Pluck(0.003f, 0.2f)), 0.07f * k, 0.35f);
    LowPass(s, 2500);
    return s;
}
// A belt: a short motor whirr rising and settling.
Samples ConveyorWhirr() {
    Samples s = Tone(0.5f, Wave::Saw, Glide(70, 120, 0.2f), Swell(0.05f, 0.5f, 0.2f));
    LowPass(s, 900);
    Samples rattle = Noise(0.5f, 71, Swell(0.05f, 0.5f, 0.2f));
    BandPass(rattle, Constant(1800), 2.0f);
    MixInto(s, rattle, 0.0f, 0.4f);
    return s;
}
// A tile giving way: a dry crack, then rubble.
Samples Crumble() {
    Samples crack = Noise(0.06f, 73, Pluck(0.0005f, 0.05f));
    HighPass(crack, 2000);
    Samples rubble = Noise(0.4f, 79, Pluck(0.01f, 0.35f));
    LowPass(rubble, 1200);
    MixInto(crack, rubble, 0.03f, 0.9f);
    return crack;
}
// A shut door: a metal clang with a ring.
Samples DoorClang() {
    Samples s = Tone(0.5f, Wave::Square, Constant(Note(50)), Pluck(0.001f, 0.4f));
    LowPass(s, 1800);
    MixInto(s, Tone(0.6f, Wave::Sine, Constant(Note(86)), Pluck(0.001f, 0.5f)), 0.0f, 0.3f);
    return s;
}
// Off the bridge: a falling whistle ending in a far thump.
Samples Fall() {
    Samples s = Tone(0.45f, Wave::Sine, Glide(900, 180, 0.4f), Swell(0.01f, 0.45f, 0.1f));
    MixInto(s, Tone(0.25f, Wave::Sine, Glide(90, 40, 0.2f), Pluck(0.002f, 0.2f)), 0.4f, 0.8f);
    return s;
}
// A broom's swish: a band of noise sweeping up.
Samples Sweep() {
    Samples s = Noise(0.3f, 83, Swell(0.08f, 0.3f, 0.15f));
    BandPass(s, Glide(600, 3000, 0.3f), 1.5f);
    return s;
}
// Onto ice: a glassy high creak.
Samples IceCreak() {
    Samples s = Tone(0.35f, Wave::Sine, Glide(1800, 2300, 0.3f), Swell(0.02f, 0.35f, 0.15f));
    MixInto(s, Tone(0.35f, Wave::Triangle, Glide(2600, 2400, 0.3f), Pluck(0.004f, 0.3f)), 0.05f, 0.3f);
    return s;
}
// Cubes dropping into a gap: a hollow knock and a low boom.
Samples GapDrop() {
    Samples s = Tone(0.3f, Wave::Sine, Glide(260, 120, 0.2f), Pluck(0.002f, 0.25f));
    MixInto(s, Tone(0.5f, Wave::Sine, Glide(70, 45, 0.4f), Pluck(0.01f, 0.45f)), 0.12f, 0.9f);
    return s;
}

}  // namespace

Samples MenuMusic();          // Music.cpp
Samples RunMusic(int world);  // Music.cpp
Samples Downsampled(const Samples& s, int factor, float cornerHz);

std::vector<SoundClip> MakeSoundClips() {
    std::vector<SoundClip> clips = {
        {"Sounds/coin", CoinPickup()},
        {"Sounds/magnet", MagnetPickup()},
        {"Sounds/cube", CubePickup()},
        {"Sounds/impact", Impact()},
        {"Sounds/sizzle_loop", Downsampled(Sizzle(), 4, 5000), true, -0.1f, synth::kRate / 4},
        {"Sounds/speed_up", SpeedUp()},
        {"Sounds/win", WinJingle()},
        {"Sounds/fail", FailJingle()},
        {"Sounds/coin_tick", CoinTick()},
        {"Sounds/click", Click()},
        {"Sounds/gift_open", GiftOpen()},
        {"Sounds/menu_music_loop", Downsampled(MenuMusic(), 4, 4500), true, -0.1f, synth::kRate / 4},
        {"Sounds/gate_up", GateUp()},
        {"Sounds/gate_down", GateDown()},
        {"Sounds/conveyor", ConveyorWhirr()},
        {"Sounds/crumble", Crumble()},
        {"Sounds/door", DoorClang()},
        {"Sounds/fall", Fall()},
        {"Sounds/sweep", Sweep()},
        {"Sounds/ice", IceCreak()},
        {"Sounds/gap", GapDrop()},
    };
    // One short loop per world under the run, kept small for the browser's download: a sixth of
    // the sample rate (nothing in it rings above 2.6 kHz) at the encoder's lowest quality. The
    // menu music keeps a quarter.
    for (int world = 1; world <= 10; ++world)
        clips.push_back({"Sounds/run_music_" + std::to_string(world), Downsampled(RunMusic(world), 6, 2600), true, -0.1f,
                         synth::kRate / 6});
    // The effects keep a quarter of the sample rate too: what they say lies under 5 kHz, and the
    // browser's download is smaller for it.
    for (auto& clip : clips) {
        if (clip.rate != synth::kRate) continue;
        clip.samples = Downsampled(clip.samples, 4, 5000);
        clip.rate = synth::kRate / 4;
    }
    for (auto& clip : clips) {
        if (clip.loops) {
            FinishLoop(clip.samples);
        } else {
            Finish(clip.samples);
        }
    }
    return clips;
}

}  // namespace assetgen
