// The game's sounds as Ogg Vorbis: what the generator encodes, the engine's clip decodes to the
// same length and nearly the same wave; the file is the same on every run; a clip named without
// an extension is read from its .ogg before a .wav of the same name, and decoded when first
// played on a sound device (a looping source's as it comes to life there; without a device, never);
// broken files are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "assetgen/Ogg.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

namespace {

std::vector<float> Tone(int count, float hz, int rate) {
    std::vector<float> s(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * i / rate);
    return s;
}

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(AssetgenOgg, DecodesToTheSameLengthAndWave) {
    // An odd length, so a decoder that rounds to whole blocks shows.
    constexpr int kRate = 44100, kCount = 30001;
    const auto tone = Tone(kCount, 440, kRate);
    const auto ogg = assetgen::EncodeOgg(tone, kRate, 0.2f);
    EXPECT_EQ(ogg, assetgen::EncodeOgg(tone, kRate, 0.2f)) << "the same sound gives the same bytes";
    EXPECT_LT(ogg.size(), tone.size() / 4) << "well below 16-bit PCM";

    auto clip = engine::AudioClip::FromOgg("Sounds/tone", Text(ogg));
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), kRate);
    // The length as the stream gives it, then as decoded: both to the sample.
    EXPECT_EQ(clip->Samples(), kCount);
    EXPECT_FALSE(clip->Decoded());
    ASSERT_EQ(clip->Data().size(), static_cast<size_t>(kCount));
    EXPECT_EQ(clip->Samples(), kCount);
    double error = 0, power = 0;
    for (int i = 0; i < kCount; ++i) {
        double want = tone[i] * 32767.0, got = clip->Data()[i];
        error += (got - want) * (got - want);
        power += want * want;
    }
    EXPECT_GT(10 * std::log10(power / error), 20.0) << "signal to noise in dB";
}

TEST(AssetgenOgg, ClipsPreferOggAndStillReadWav) {
    testing_support::TempResources res;
    engine::Runtime rt;
    const auto ogg = assetgen::EncodeOgg(Tone(4410, 220, 44100), 44100, 0.0f);
    res.Write("Sounds/both.ogg", Text(ogg));
    res.Write("Sounds/both.wav", "not read: the .ogg comes first");
    // The smallest WAV: 16-bit mono, 8000 Hz, two samples.
    const std::string wav("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\x04\0\0\0\x01\0\x02\0",
                          48);
    res.Write("Sounds/old.wav", wav);
    const auto* both = engine::Resources::Load<engine::AudioClip>("Sounds/both");
    ASSERT_NE(both, nullptr);
    EXPECT_FALSE(both->Decoded()) << "an Ogg clip waits for its first play to be decoded";
    EXPECT_EQ(both->Frequency(), 44100);
    EXPECT_EQ(both->Samples(), 4410);
    EXPECT_FALSE(both->Decoded()) << "its length comes from the stream";
    EXPECT_EQ(both->Data().size(), 4410u);
    EXPECT_TRUE(both->Decoded());
    const auto* old = engine::Resources::Load<engine::AudioClip>("Sounds/old");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Data(), (std::vector<int16_t>{1, 2}));
}

TEST(AssetgenOgg, ALoopIsDecodedAsItsSourceComesToLifeAnEffectAtItsFirstPlay) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // the device path without a sound card
    testing_support::TempResources res;
    engine::Runtime rt;
    if (!rt.Get<engine::AudioSystem>().Output()) GTEST_SKIP() << "no sound device";
    res.Write("Sounds/loop.ogg", Text(assetgen::EncodeOgg(Tone(8820, 220, 44100), 44100, 0.0f)));
    res.Write("Sounds/shot.ogg", Text(assetgen::EncodeOgg(Tone(2205, 880, 44100), 44100, 0.0f)));
    const auto* loop = engine::Resources::Load<engine::AudioClip>("Sounds/loop");
    const auto* shot = engine::Resources::Load<engine::AudioClip>("Sounds/shot");
    ASSERT_TRUE(loop && shot);
    auto* go = engine::GameObject::Create("Water");
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = loop;
    source->loop = true;
    EXPECT_FALSE(loop->Decoded());
    go->SetActive(true);
    EXPECT_TRUE(loop->Decoded()) << "decoded with its scene, not in the middle of a run";
    EXPECT_FALSE(shot->Decoded());
    source->PlayOneShot(shot);
    EXPECT_TRUE(shot->Decoded());
    EXPECT_EQ(shot->Samples(), 2205);
}

TEST(AssetgenOgg, WithoutASoundDeviceAClipPlaysForItsLengthUndecoded) {
    setenv("PENDLOW_AUDIO", "off", 1);
    testing_support::TempResources res;
    engine::Runtime rt;
    const bool device = rt.Get<engine::AudioSystem>().Output() != nullptr;
    unsetenv("PENDLOW_AUDIO");
    // In a process that opened the device before, there is no going without it.
    if (device) GTEST_SKIP() << "a sound device is open";
    res.Write("Sounds/tick.ogg", Text(assetgen::EncodeOgg(Tone(4410, 660, 44100), 44100, 0.0f)));
    const auto* tick = engine::Resources::Load<engine::AudioClip>("Sounds/tick");
    ASSERT_NE(tick, nullptr);
    auto* source = engine::GameObject::Create("Button")->AddComponent<engine::AudioSource>();
    source->clip = tick;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(tick->Length(), 0.1f);
    EXPECT_FALSE(tick->Decoded()) << "nothing would hear it";
}

TEST(AssetgenOgg, BrokenFilesAreRefusedWithTheirName) {
    const auto ogg = Text(assetgen::EncodeOgg(Tone(8000, 300, 44100), 44100, 0.2f));
    for (const std::string& bytes : {std::string("just some text"), std::string(), ogg.substr(0, 40)}) {
        try {
            engine::AudioClip::FromOgg("Sounds/bad", bytes);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Sounds/bad.ogg"), std::string::npos) << e.what();
        }
    }
}
