// The rider's sounds: clips from WAV files, one-shots that overlap, a looping source that is not
// restarted while it plays, the master volume, and sources that stop with their object.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AudioOutput.h"
#include "support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using testing_support::EngineTest;
using testing_support::TempResources;

namespace {

// Builds WAV files in memory and plays them through AudioSource components, checking the results
// in game time. The Put helpers append little-endian numbers, the Wav struct turns its fields into
// a whole file, and the fixture writes two silent clips of known length for a source on one
// object. Tests play, pause or stop that source, advance frames, and then ask IsPlaying or read
// the log of playbacks kept by the AudioSystem. The environment variables that choose the audio
// device have to be set before the runtime starts.
void Put16(std::string& s, uint16_t v) { s += static_cast<char>(v & 0xff), s += static_cast<char>(v >> 8); }
// The low half goes first, so 8000, which is 0x1F40, becomes the bytes 40 1F 00 00.
void Put32(std::string& s, uint32_t v) { Put16(s, v & 0xffff), Put16(s, v >> 16); }

// The defaults describe a valid 16-bit mono PCM file at 8000 Hz. Nothing is checked here, so a
// test can set one field to a bad value and get a file with exactly that fault.
struct Wav {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    std::string samples;  // raw sample bytes
    bool extensible = false;
    int truncateBy = 0;

    // The fmt chunk is built on its own first because its size, 16 bytes or 40 in the extensible
    // form, is written ahead of it. The RIFF size likewise needs the finished body.
    std::string Bytes() const {
        std::string fmt;
        // In the extensible form the tag is 0xFFFE and the real format number moves to the start
        // of the sub-format field written below.
        Put16(fmt, extensible ? 0xFFFE : format);
        Put16(fmt, channels);
        Put32(fmt, rate);
        // Bytes per second: 8000 Hz, mono, 16 bits gives 8000 * 1 * 16 / 8 = 16000. The next field
        // is the size of one frame, here 2 bytes.
        Put32(fmt, rate * channels * bits / 8);
        Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
        Put16(fmt, bits);
        if (extensible) {
            // 22 is the number of extension bytes after this field: 2 for the bits, 4 for the
            // channel mask and 16 for the sub-format.
            Put16(fmt, 22), Put16(fmt, bits), Put32(fmt, channels == 2 ? 3 : 4);
            Put16(fmt, format);
            // The explicit length is needed because the bytes contain zeros, at which a plain C
            // string would end.
            fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        std::string body = "WAVE";
        body += "fmt ";
        Put32(body, static_cast<uint32_t>(fmt.size()));
        body += fmt;
        body += "LIST";  // a chunk we skip, of odd size with its pad byte
        // The size says 3 while 4 bytes follow, since RIFF leaves the pad byte out of the count. A
        // reader that skips only 3 bytes would not find the "data" chunk.
        Put32(body, 3);
        body += std::string("abc\0", 4);
        body += "data";
        Put32(body, static_cast<uint32_t>(samples.size()));
        body += samples;
        std::string out = "RIFF";
        Put32(out, static_cast<uint32_t>(body.size()));
        out += body;
        // Cutting the end after the sizes are written leaves headers that promise more than the
        // file holds. truncateBy must not exceed the file size: the unsigned subtraction would
        // wrap and nothing would be cut.
        return out.substr(0, out.size() - truncateBy);
    }
};

/// A silent 16-bit mono clip of the given length.
std::string Silence(float seconds, uint32_t rate = 8000) {
    Wav w;
    w.rate = rate;
    // Two bytes for each sample: 0.5 s at 8000 Hz is 4000 samples, or 8000 bytes.
    w.samples.assign(static_cast<size_t>(seconds * rate) * 2, '\0');
    return w.Bytes();
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        // CI machines have no sound card: OpenAL's null driver still runs the whole device path.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // OpenAL picks its driver when it starts up, so this call has to come after setenv.
        EngineTest::SetUp();
        // One test sets the master volume to 0; each test starts from 1 whatever ran before it.
        engine::AudioListener::SetVolume(1);
        // The timings in the tests below depend on these lengths: cube lasts 0.5 s and water 1 s.
        res.Write("Sounds/cube.wav", Silence(0.5f));
        res.Write("Sounds/water.wav", Silence(1.0f));
        rider = engine::GameObject::Create("Rider");
        source = rider->AddComponent<AudioSource>();
    }
    AudioSystem& Audio() { return rt->Get<AudioSystem>(); }
    const AudioClip* Clip(const char* name) { return engine::Resources::Load<AudioClip>(name); }

    TempResources res;
    engine::GameObject* rider = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioTest, ClipsLoadFromPcmWavFiles) {
    Wav mono8;
    mono8.bits = 8;
    mono8.rate = 11025;
    // 8-bit WAV samples are unsigned with 0x80 as silence. Widening is (v - 128) * 256, so 0xff
    // gives 127 * 256 = 32512 and 0x00 gives -32768.
    mono8.samples = std::string("\x80\xff\x00\x80", 4);
    res.Write("Sounds/m8.wav", mono8.Bytes());
    Wav stereo16;
    stereo16.channels = 2;
    stereo16.rate = 4000;
    stereo16.extensible = true;
    // The cast keeps the bit pattern, so -1000 is written as 0xFC18 and must be read back as
    // -1000.
    for (int16_t v : {1000, -1000, 32767, -32768}) Put16(stereo16.samples, static_cast<uint16_t>(v));
    res.Write("Sounds/s16.wav", stereo16.Bytes());

    const AudioClip* a = Clip("Sounds/m8");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Channels(), 1);
    EXPECT_EQ(a->Frequency(), 11025);
    EXPECT_EQ(a->Samples(), 4);
    EXPECT_EQ(a->Data(), (std::vector<int16_t>{0, 32512, -32768, 0}));
    const AudioClip* b = Clip("Sounds/s16");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Channels(), 2);
    // Samples counts frames, not single values: four values in two channels are 2 samples, and 2 /
    // 4000 Hz is the 0.0005 s length.
    EXPECT_EQ(b->Samples(), 2);
    EXPECT_FLOAT_EQ(b->Length(), 0.0005f);
    EXPECT_EQ(b->Data(), (std::vector<int16_t>{1000, -1000, 32767, -32768}));
    EXPECT_EQ(b->Name(), "Sounds/s16");
    // A missing file gives a null pointer, whereas a file that exists but cannot be played throws
    // LoadError.
    EXPECT_EQ(Clip("Sounds/none"), nullptr);
}

TEST_F(AudioTest, WavFilesWeDoNotPlayAreRefusedWithTheReason) {
    struct Case {
        Wav wav;
        const char* message;
    };
    Wav base;
    base.samples = std::string(8, '\0');
    // Works on a copy of base, so one case's change does not carry over into the next.
    auto with = [&](auto change) {
        Wav w = base;
        change(w);
        return w;
    };
    // Format 3 is tried both directly and behind the extensible tag, so the loader has to look at
    // the inner format too. The 24-bit case has 9 bytes, three whole samples, to leave the bit
    // depth as its only fault.
    std::vector<Case> cases = {
        {with([](Wav& w) { w.format = 3; }), "not plain PCM"},
        {with([](Wav& w) { w.format = 3, w.extensible = true; }), "not plain PCM"},
        {with([](Wav& w) { w.bits = 24, w.samples = std::string(9, '\0'); }), "24-bit"},
        {with([](Wav& w) { w.channels = 6; }), "6 channels"},
        {with([](Wav& w) { w.truncateBy = 3; }), "truncated"},
        {with([](Wav& w) { w.rate = 0; }), "sample rate"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string name = "Sounds/bad" + std::to_string(i++);
        res.Write(name + ".wav", c.wav.Bytes());
        try {
            Clip(name.c_str());
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name + ".wav"), std::string::npos) << e.what();
        }
    }
    res.Write("Sounds/text.wav", "just some text, not a sound");
    EXPECT_THROW(Clip("Sounds/text"), engine::LoadError);
}

TEST_F(AudioTest, OneShotsInOneFrameOverlapAndEndWithTheirClip) {
    source->PlayOneShot(Clip("Sounds/cube"), 0.5f);
    source->PlayOneShot(Clip("Sounds/cube"), 0.7f);
    ASSERT_EQ(Audio().Playbacks().size(), 2u);
    EXPECT_FLOAT_EQ(Audio().Playbacks()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(Audio().Playbacks()[1].volume, 0.7f);
    EXPECT_TRUE(Audio().Playbacks()[1].oneShot);
    EXPECT_EQ(Audio().Playbacks()[1].objectName, "Rider");
    EXPECT_EQ(Audio().Playbacks()[1].source.get(), source);
    EXPECT_EQ(Audio().CountPlayed("Sounds/cube"), 2);
    // IsPlaying is also true for one-shots; this source has no clip of its own.
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(source->IsPlaying()) << "a 0.5 s clip is over after 0.55 s of game time";
}

TEST_F(AudioTest, WaterSoundIsNotRestartedWhileItPlays) {
    source->clip = Clip("Sounds/water");
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s of asking to splash every frame
        if (!source->IsPlaying()) source->Play();
        Step();
    }
    // 150 frames are 2.5 s and the clip lasts 1 s. The log counts starts, so asking in every frame
    // must add only three entries.
    EXPECT_EQ(Audio().CountPlayed("Sounds/water"), 3) << "started at 0 s, 1 s and 2 s";

    source->Stop();
    source->loop = true;
    // Empties the log so that the count below covers the looping half only.
    Audio().ClearPlaybacks();
    for (int frame = 0; frame < 150; ++frame) {
        if (!source->IsPlaying()) source->Play();
        Step();
    }
    EXPECT_EQ(Audio().CountPlayed("Sounds/water"), 1) << "a looping sound plays on";
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClipButLeavesOneShotsSounding) {
    source->clip = Clip("Sounds/water");
    source->Play();
    source->PlayOneShot(Clip("Sounds/cube"));
    RunFor(0.3f);
    source->Play();
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-4f);
    // The restarted clip is now at 0.9 of 1 s. Without the restart it would have ended 0.2 s ago,
    // and the 0.5 s one-shot is over too, so only the restart explains a playing source.
    RunFor(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlace) {
    source->clip = Clip("Sounds/water");
    source->Play();
    RunFor(0.4f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Twice the clip's length passes while paused. If the clock ran on, nothing would be left to
    // resume at 0.4 s.
    RunFor(2.0f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.4f, 0.02f);
    RunFor(0.65f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MasterVolumeReachesTheDeviceAndTheLog) {
    engine::AudioListener::SetVolume(0);
    source->volume = 0.8f;
    source->PlayOneShot(Clip("Sounds/cube"), 0.5f);
    Step();
    ASSERT_EQ(Audio().Playbacks().size(), 1u);
    // The logged volume is source volume times one-shot volume, 0.8 * 0.5 = 0.4. The master volume
    // is logged beside it and not multiplied in.
    EXPECT_FLOAT_EQ(Audio().Playbacks()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Audio().Playbacks()[0].masterVolume, 0.0f);
    if (Audio().HasDevice()) {
        // -1 is not a possible gain, so a query that wrote nothing could not pass as a result.
        ALfloat gain = -1;
        alGetListenerf(AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, 0.0f);
        engine::AudioListener::SetVolume(1);
        Step();
        alGetListenerf(AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, 1.0f);
    }
}

TEST_F(AudioTest, NullDriverGivesADevice) {
    ASSERT_TRUE(Audio().HasDevice()) << "ALSOFT_DRIVERS=null should give OpenAL's \"No Output\" device";
    EXPECT_EQ(Audio().DeviceName(), "No Output");
    // More one-shots than the device has voices: the extra ones are skipped on the device but
    // still counted in game time.
    for (int i = 0; i < 40; ++i) source->PlayOneShot(Clip("Sounds/cube"));
    EXPECT_EQ(Audio().CountPlayed("Sounds/cube"), 40);
    RunFor(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    // Once the crowd of one-shots has run out, the source must still accept a new one.
    source->PlayOneShot(Clip("Sounds/cube"));
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, SourcePlaysOnAwakeAndStopsWithItsObject) {
    res.Write("Fx/Finish.json", R"({"type": "Template", "root": {"name": "Finish",
        "components": [{"type": "AudioSource", "clip": "Sounds/water", "volume": 0.6}]}})");
    engine::GameObject* finish = engine::Instantiate(*engine::Resources::Load<engine::Template>("Fx/Finish"));
    auto* s = finish->GetComponent<AudioSource>();
    // The template does not set playOnAwake, so this also shows that a source plays on awake by
    // default.
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(Audio().Playbacks().at(0).volume, 0.6f);
    finish->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->PlayOneShot(Clip("Sounds/cube"));
    EXPECT_FALSE(s->IsPlaying()) << "an inactive source does not play";
    EXPECT_TRUE(engine::Debug::Contains("cannot play a disabled or inactive source"));
    finish->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // Activation starts the clip from the log's point of view anew, so water is counted twice:
    // once on creation and once here.
    EXPECT_EQ(Audio().CountPlayed("Sounds/water"), 2);
}

TEST(AudioSilent, RunsSilentWithoutADevice) {
    // Has to precede the Runtime below. The test does without the fixture, whose setup asks for
    // the null driver instead.
    setenv("PENDLOW_AUDIO", "off", 1);
    engine::Runtime rt;
    TempResources res;
    res.Write("Sounds/win.wav", Silence(1.0f));
    auto* s = engine::GameObject::Create("Game")->AddComponent<AudioSource>();
    s->PlayOneShot(engine::Resources::Load<AudioClip>("Sounds/win"));
    EXPECT_FALSE(rt.Get<AudioSystem>().HasDevice());
    EXPECT_EQ(rt.Get<AudioSystem>().DeviceName(), "");
    // 50 frames of 0.02 s make 1.00 s, the length of the clip, which still counts as playing. Two
    // more reach 1.04 s and it is over, timed without any device.
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
    EXPECT_TRUE(s->IsPlaying());
    for (int i = 0; i < 2; ++i) rt.Frame(0.02f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(rt.Get<AudioSystem>().CountPlayed("Sounds/win"), 1);
    // Later tests in the same process need their device back. The checks above are all EXPECTs,
    // which do not leave the function, so a failed one does not skip this line.
    unsetenv("PENDLOW_AUDIO");
}
