#pragma once
// A sound loaded from the resources, "<name>.ogg" (Ogg Vorbis, what the game ships) or else
// "<name>.wav" (PCM, 8 or 16 bits, mono or stereo), kept as interleaved 16-bit samples. An Ogg
// clip's header and length are read when it loads and its sound decoded when first asked for (its
// first play on a sound device, or a looping source coming to life there), so the clips of screens
// not yet shown cost nothing at the start, and a run without a sound device decodes nothing. The
// sound device gets its copy on first play.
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
    /// Sample frames (one sample per channel each); of an Ogg clip not yet decoded, as its stream
    /// says (decoding does not wait for it).
    int Samples() const {
        if (!encoded_.empty() && encodedFrames_ > 0) return encodedFrames_;
        return channels_ > 0 ? static_cast<int>(Data().size() / channels_) : 0;
    }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<int16_t>& Data() const {
        if (!encoded_.empty()) Decode();
        return data_;
    }
    void SetData(int channels, int frequency, std::vector<int16_t> interleaved);
    /// Whether the sound is at hand (false: an Ogg clip not yet decoded).
    bool Decoded() const { return encoded_.empty(); }
    /// Decodes an Ogg clip's sound now, ahead of its first play; nothing when it already is.
    void Decode() const;

    /// Reads a WAV file's bytes; throws LoadError naming `name` when it is not one we play.
    static std::unique_ptr<AudioClip> FromWav(const std::string& name, const std::string& bytes);
    /// Decodes an Ogg Vorbis file's bytes; throws LoadError naming `name` when it is not one.
    static std::unique_ptr<AudioClip> FromOgg(const std::string& name, const std::string& bytes);

    /// Device-side buffer (0 until first played).
    mutable uint32_t deviceBuffer = 0;

private:
    int channels_ = 1;
    int frequency_ = 44100;
    mutable std::vector<int16_t> data_;
    mutable std::string encoded_;  ///< the Ogg file, until decoded
    int encodedFrames_ = 0;        ///< its length as the stream's last page gives it (0: unknown)
};

}  // namespace engine
