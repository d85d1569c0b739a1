/*
 * Keeps a list of voices, one per started sound, and judges whether each still sounds from game
 * time and clip length, never by asking the sound device. Play and PlayOneShot both end in
 * StartClip, which starts the device voice, adds the entry and logs the playback. Refresh later
 * retires the entries that have run out and pushes the current volume to the others. Pausing
 * applies to the whole source, so a single flag decides whether elapsed time is read from the
 * clock or from the value frozen in each voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AudioOutput.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

namespace {
AudioSystem& System() { return Runtime::Current().Get<AudioSystem>(); }
double Now() { return Runtime::Current().TimeNow(); }
}  // namespace

// Lifecycle ------------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    System().Add(*this);
    // A looping sound is long: decoded as its object comes to life (with its scene, behind the
    // loading screen), not at its first play in the middle of a run.
    if (loop && clip && System().Output()) clip->Decode();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A sound stops with its object.
    Stop();
    // Uses Find and checks the result, so disabling a source copes with a runtime that has no
    // audio system.
    if (auto* s = Runtime::Current().Find<AudioSystem>()) s->Remove(*this);
}

// Every frame ----------------------------------------------------------------------------------

void AudioSource::Refresh(double now) {
    // A paused source keeps its voices untouched, so they are still there for UnPause to resume.
    if (paused_) return;
    for (Voice& v : voices_)
        if (!Sounding(v, now)) StopVoice(v);
    // StopVoice only marks an entry with a negative length; the sweep comes after the loop because
    // erasing inside it would invalidate the iteration.
    std::erase_if(voices_, [](const Voice& v) { return v.length < 0; });
    if (auto* out = System().Output())
        for (const Voice& v : voices_) out->SetVoiceGain(v.device, std::clamp(volume, 0.0f, 1.0f) * v.volumeScale);
}

// Operations -----------------------------------------------------------------------------------

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().Name() + "': cannot play a disabled or inactive source");
        return;
    }
    // Resumes first because one-shots survive Play: the pause flag covers them too, and the new
    // voice must not start under it.
    UnPause();
    for (Voice& v : voices_)
        if (!v.oneShot) StopVoice(v);
    std::erase_if(voices_, [](const Voice& v) { return v.length < 0; });
    if (clip) StartClip(*clip, 1, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) { PlayOneShot(oneShot, volumeScale, 1); }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale, float pitch) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource on '" + gameObject().Name() + "': PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().Name() + "': cannot play a disabled or inactive source");
        return;
    }
    // The limits also keep the pitch above zero, which StartClip needs because it divides by it.
    StartClip(*oneShot, volumeScale, true, std::clamp(pitch, 0.25f, 4.0f));
}

void AudioSource::Stop() {
    for (Voice& v : voices_) StopVoice(v);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // A second Pause must not recompute pausedAt, or the silent time since the first would count
    // as played.
    if (paused_) return;
    const double now = Now();
    for (Voice& v : voices_) {
        v.pausedAt = static_cast<float>(now - v.startTime);
        if (auto* out = System().Output()) out->PauseVoice(v.device, true);
    }
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    const double now = Now();
    for (Voice& v : voices_) {
        // Moves the start forward by the time spent paused. A voice started at 10 and paused at 12
        // has pausedAt 2; resumed at 20 it gets start time 18, so it continues from 2 seconds.
        v.startTime = now - v.pausedAt;
        if (auto* out = System().Output()) out->PauseVoice(v.device, false);
    }
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    if (paused_) return false;
    const double now = Now();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return Sounding(v, now); });
}

float AudioSource::PlaybackTime() const {
    for (const Voice& v : voices_) {
        if (v.oneShot) continue;
        const double played = paused_ ? v.pausedAt : Now() - v.startTime;
        // Wraps the elapsed time into one pass: 7.5 seconds into a looping 3-second clip reads
        // 1.5. StartClip sets loop only for lengths above zero, so the divisor is never zero.
        if (v.loop) return static_cast<float>(std::fmod(played, v.length));
        return static_cast<float>(std::min<double>(played, v.length));
    }
    return 0;
}

// Voices ---------------------------------------------------------------------------------------

void AudioSource::StartClip(const AudioClip& c, float volumeScale, bool oneShot, float pitch) {
    AudioSystem& system = System();
    Voice v;
    // Length is in game seconds as heard, not as recorded: a 2-second clip at pitch 4 lasts 0.5.
    v.length = c.Length() / pitch;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    // Copied from the source here, so changing the source's loop field later doesn't affect a
    // voice already sounding.
    v.loop = !oneShot && loop && v.length > 0;
    v.startTime = Now();
    const float gain = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    v.device = system.StartOnDevice(c, gain, v.loop, 0, pitch);
    voices_.push_back(v);
    // The log holds string views, so both names go through Keep to outlast the clip and the
    // object.
    system.Record({system.Keep(c.Name()), gain, AudioListener::volume(), v.startTime, oneShot, pitch,
                   Ref<AudioSource>(this), system.Keep(gameObject().Name())});
}

bool AudioSource::Sounding(const Voice& v, double now) const {
    if (v.length < 0) return false;  // stopped
    const double played = paused_ ? v.pausedAt : now - v.startTime;
    return v.loop || played < v.length;
}

void AudioSource::StopVoice(Voice& v) {
    // Goes to the output directly rather than through System(), so stopping a voice doesn't depend
    // on the audio system being there.
    if (v.device >= 0)
        if (auto* out = platform::AudioOutput::SharedIfOpen()) out->StopVoice(v.device);
    v.device = -1;
    v.length = -1;  // marks it for removal
}

}  // namespace engine
