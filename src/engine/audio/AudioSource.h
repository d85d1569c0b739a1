#pragma once
// A place sounds come from: its own clip (Play, Stop, Pause, looping, played when enabled) and
// one-shots that play over whatever is sounding. Playing follows the clip's length in game time,
// so IsPlaying is the same with or without a sound device.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_TYPE(AudioSource);

public:
    /// Plays `clip` from its start (restarting it if it was playing).
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once at volume × volumeScale, over any sound already playing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    /// A one-shot played `pitch` times as fast: higher, and shorter by as much.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale, float pitch);
    /// Whether the clip or a one-shot of this source is sounding (false while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    /// Seconds into the clip (0 when it is not playing).
    float PlaybackTime() const;

    // Fields the scene sets.
    const AudioClip* clip = nullptr;
    /// 0..1; multiplied by the master volume.
    float volume = 1;
    bool loop = false;
    /// Plays the clip whenever the source becomes enabled and active.
    bool playOnAwake = true;

    void OnEnable() override;
    void OnDisable() override;

    /// Drops finished sounds and applies volumes (the audio system calls this each frame).
    void Refresh(double now);

private:
    struct Voice {
        std::string clipName;
        float length = 0;
        float volumeScale = 1;
        bool oneShot = false;
        bool loop = false;
        double startTime = 0;
        float pausedAt = 0;  // seconds played when paused
        int device = -1;     // voice on the sound device, -1 when silent
    };
    void StartClip(const AudioClip& c, float volumeScale, bool oneShot, float pitch = 1);
    bool Sounding(const Voice& v, double now) const;
    void StopVoice(Voice& v);

    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
