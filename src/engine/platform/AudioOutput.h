#pragma once
// The sound device behind the audio system: static buffers of 16-bit samples and a small pool of
// voices that play them. One device serves the whole process; without one the game runs silent.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// The device's name ("No Output" for OpenAL's null driver).
    virtual const std::string& DeviceName() const = 0;
    /// Uploads interleaved 16-bit samples; 0 when the device refuses them.
    virtual uint32_t CreateBuffer(const int16_t* samples, size_t count, int channels, int frequency) = 0;
    /// Frees a buffer, stopping any voice that plays it.
    virtual void DeleteBuffer(uint32_t buffer) = 0;
    /// Starts a buffer on a free voice, played `pitch` times as fast (and as high); -1 when every
    /// voice is busy (the sound is then skipped).
    virtual int StartVoice(uint32_t buffer, float gain, bool loop, float offsetSeconds, float pitch = 1) = 0;
    virtual void SetVoiceGain(int voice, float gain) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    /// Stops a voice and frees it; a voice id that was already reused is ignored.
    virtual void StopVoice(int voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetMasterGain(float gain) = 0;

    /// The process's sound device, opened on the first call (OpenAL's default device). Null when
    /// there is none or PENDLOW_AUDIO is "off": the game then runs silent.
    static AudioOutput* Shared();
    /// The device if it has been opened, without opening it.
    static AudioOutput* SharedIfOpen();
};

}  // namespace engine::platform
