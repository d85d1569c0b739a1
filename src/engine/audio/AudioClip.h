#pragma once
// A sound loaded from the resources, "<name>.ogg" (Ogg Vorbis, what the game ships) or else
// "<name>.wav" (PCM, 8 or 16 bits, mono or stereo), kept as interleaved 16-bit samples. The sound
// device gets its copy on first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/TypeRegistry.h"

namespace engine {

class AudioClip : public Asset {
    ENGINE_TYPE(AudioClip);

public:
    ~AudioClip() override;

    /// Seconds of sound.
    float Length() const { return frequency_ > 0 ? static_cast<float>(Samples()) / frequency_ : 0.0f; }
    /// Sample frames (one sample per channel each).
    int Samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<int16_t>& Data() const { return data_; }
    void SetData(int channels, int frequency, std::vector<int16_t> interleaved);

    /// Reads a WAV file's bytes; throws LoadError naming `name` when it is not one we play.
    static std::unique_ptr<AudioClip> FromWav(const std::string& name, const std::string& bytes);
    /// Decodes an Ogg Vorbis file's bytes; throws LoadError naming `name` when it is not one.
    static std::unique_ptr<AudioClip> FromOgg(const std::string& name, const std::string& bytes);

    /// Device-side buffer (0 until first played).
    mutable uint32_t deviceBuffer = 0;

private:
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<int16_t> data_;
};

}  // namespace engine
