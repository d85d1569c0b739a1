#pragma once
// The game's sound: opens the sound device once (or runs silent without one), applies the master
// volume every frame, keeps the sources' sounds in step with game time, and logs every sound
// started so tests can read what was played.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Module.h"
#include "engine/Ref.h"
#include "engine/audio/AudioPlayback.h"

namespace engine {

class AudioClip;
class AudioSource;
namespace platform {
class AudioOutput;
}

class AudioSystem : public Module {
public:
    AudioSystem();
    ~AudioSystem() override;

    bool HasDevice() const { return output_ != nullptr; }
    /// The device's name; empty when silent.
    std::string DeviceName() const;

    /// Every sound started since the system was made (or since ClearPlaybacks), in order.
    const std::vector<AudioPlayback>& Playbacks() const { return log_; }
    /// How many times the named clip was started.
    int CountPlayed(std::string_view clipName) const;
    void ClearPlaybacks() { log_.clear(); }

    void AfterLateUpdate(float dt) override;

    // Used by AudioSource.
    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    void Record(AudioPlayback p) { log_.push_back(std::move(p)); }
    /// The same text kept for the life of the system: each name is copied once, so logging a
    /// sound allocates nothing once its clip and object have been heard.
    std::string_view Keep(std::string_view name);
    /// Starts a clip on the device; -1 when silent or no voice is free.
    int StartOnDevice(const AudioClip& clip, float gain, bool loop, float offsetSeconds, float pitch = 1);
    platform::AudioOutput* Output() const { return output_; }

private:
    platform::AudioOutput* output_ = nullptr;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioSource>> work_;
    std::vector<AudioPlayback> log_;
    std::set<std::string, std::less<>> names_;
};

}  // namespace engine
