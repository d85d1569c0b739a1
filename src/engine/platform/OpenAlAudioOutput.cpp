// The OpenAL sound device: one context, static buffers, a pool of sources used as voices.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/platform/AudioOutput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A page's sound stays suspended until the player's first gesture.
// clang-format off
EM_JS(int, pendlow_sound_running, (), {
    return (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "running") ? 1 : 0;
});
// clang-format on
#endif

namespace engine::platform {
namespace {

constexpr int kVoices = 32;
constexpr ALCenum kAllDevicesSpecifier = 0x1013;  // ALC_ALL_DEVICES_SPECIFIER

class OpenAlAudioOutput final : public AudioOutput {
public:
    OpenAlAudioOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // The full name ("No Output" for the null driver) where the device can tell it.
        const ALCchar* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
                                  ? alcGetString(device, kAllDevicesSpecifier)
                                  : alcGetString(device, ALC_DEVICE_SPECIFIER);
        name_ = name ? name : "OpenAL";
        for (int i = 0; i < kVoices; ++i) {
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            slots_.push_back({s, 0, 0, false});
        }
    }
    ~OpenAlAudioOutput() override {
        StopAll();
        for (auto& s : slots_) alDeleteSources(1, &s.source);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const std::string& DeviceName() const override { return name_; }

    uint32_t CreateBuffer(const int16_t* samples, size_t count, int channels, int frequency) override {
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                     static_cast<ALsizei>(count * sizeof(int16_t)), frequency);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        return b;
    }

    void DeleteBuffer(uint32_t buffer) override {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].busy && slots_[i].buffer == buffer) Free(slots_[i]);
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }

    int StartVoice(uint32_t buffer, float gain, bool loop, float offsetSeconds, float pitch) override {
#ifdef __EMSCRIPTEN__
        // Before the first tap the page is silent: short sounds are skipped rather than all
        // heard at once when sound comes on; looping ones (the music) start with it.
        if (!loop && !pendlow_sound_running()) return -1;
#endif
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (s.busy) {
                // A voice whose sound ended on the device but not yet in game time can be reused.
                ALint state = 0;
                alGetSourcei(s.source, AL_SOURCE_STATE, &state);
                if (state != AL_STOPPED) continue;
                Free(s);
            }
            s.busy = true;
            s.buffer = buffer;
            ++s.generation;
            alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcef(s.source, AL_GAIN, gain);
            alSourcef(s.source, AL_PITCH, pitch);
            alSourcei(s.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcef(s.source, AL_SEC_OFFSET, offsetSeconds);
            alSourcePlay(s.source);
            return static_cast<int>(i) + kVoices * static_cast<int>(s.generation % 1000000);
        }
        return -1;
    }

    void SetVoiceGain(int voice, float gain) override {
        if (Slot* s = Find(voice)) alSourcef(s->source, AL_GAIN, gain);
    }
    void PauseVoice(int voice, bool paused) override {
        if (Slot* s = Find(voice)) paused ? alSourcePause(s->source) : alSourcePlay(s->source);
    }
    void StopVoice(int voice) override {
        if (Slot* s = Find(voice)) Free(*s);
    }
    void StopAll() override {
        for (auto& s : slots_)
            if (s.busy) Free(s);
    }
    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

private:
    struct Slot {
        ALuint source;
        uint32_t buffer;
        uint32_t generation;
        bool busy;
    };
    Slot* Find(int voice) {
        if (voice < 0) return nullptr;
        size_t index = static_cast<size_t>(voice % kVoices);
        if (index >= slots_.size()) return nullptr;
        Slot& s = slots_[index];
        if (!s.busy || static_cast<int>(s.generation % 1000000) != voice / kVoices) return nullptr;
        return &s;
    }
    void Free(Slot& s) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        s.busy = false;
        s.buffer = 0;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::vector<Slot> slots_;
};

struct SharedDevice {
    bool tried = false;
    std::unique_ptr<AudioOutput> output;
};
// Kept to the end of the process: clips in the resource cache free their buffers as late as the
// cache's own teardown, so the device must still be there then.
SharedDevice& Device() {
    static SharedDevice* d = new SharedDevice;
    return *d;
}

// Whether this running game plays sound at all; a device, once open, serves every later game of
// the process that wants sound.
struct SoundChoice {
    bool decided = false;
    bool on = true;
};

bool SoundWanted() {
    SoundChoice& c = World::Get<SoundChoice>();
    if (!c.decided) {
        c.decided = true;
        const char* setting = std::getenv("PENDLOW_AUDIO");
        c.on = !(setting && std::strcmp(setting, "off") == 0);
        if (!c.on) Debug::Log("Audio: sound is off (PENDLOW_AUDIO=off); running silent");
    }
    return c.on;
}

std::unique_ptr<AudioOutput> Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Debug::Log("Audio: no sound device; running silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Debug::LogWarning("Audio: the sound device gave no context; running silent");
        return nullptr;
    }
    auto out = std::make_unique<OpenAlAudioOutput>(device, context);
    Debug::Log("Audio: playing on '" + out->DeviceName() + "'");
    return out;
}

}  // namespace

AudioOutput* AudioOutput::Shared() {
    if (!SoundWanted()) return nullptr;
    SharedDevice& d = Device();
    if (!d.tried) {
        d.tried = true;
        d.output = Open();
        // Closed before the resource cache goes at exit; clips freed after that find no device.
        if (d.output) std::atexit([] { Device().output.reset(); });
    }
    return d.output.get();
}

AudioOutput* AudioOutput::SharedIfOpen() { return Device().output.get(); }

}  // namespace engine::platform
