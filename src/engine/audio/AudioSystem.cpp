/*
 * Keeps a list of enabled sources and, once a frame after LateUpdate, sets the device's master
 * gain and refreshes each source against the same game time. Clips start through StartOnDevice,
 * which makes their device buffer on first use. Each use of the output is guarded, so without a
 * device the system carries on in silence.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/AudioOutput.h"

namespace engine {

AudioSystem::AudioSystem() : output_(platform::AudioOutput::Shared()) {
    // A long session's worth of sounds, so that writing them down does not allocate as it goes.
    log_.reserve(4096);
}

std::string_view AudioSystem::Keep(std::string_view name) {
    auto it = names_.find(name);
    // Nodes of a set never move, so a returned view stays valid while later names are added.
    if (it == names_.end()) it = names_.emplace(name).first;
    return *it;
}

AudioSystem::~AudioSystem() {
    // The device outlives this world; sounds of its sources end with it.
    if (output_) output_->StopAll();
}

std::string AudioSystem::DeviceName() const { return output_ ? output_->DeviceName() : std::string(); }

int AudioSystem::CountPlayed(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(log_.begin(), log_.end(), [&](const AudioPlayback& p) { return p.clip == clipName; }));
}

void AudioSystem::Add(AudioSource& s) {
    for (const auto& r : sources_)
        if (r.get() == &s) return;
    sources_.emplace_back(s);
}

void AudioSystem::Remove(AudioSource& s) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

void AudioSystem::AfterLateUpdate(float) {
    if (output_) output_->SetMasterGain(AudioListener::volume());
    const double now = Runtime::Current().TimeNow();
    // Refreshing works through a copy, so a source may add or remove itself meanwhile without
    // upsetting the loop.
    work_ = sources_;
    for (const auto& r : work_)
        if (AudioSource* s = r.get()) s->Refresh(now);
    work_.clear();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

int AudioSystem::StartOnDevice(const AudioClip& clip, float gain, bool loop, float offsetSeconds, float pitch) {
    if (!output_ || clip.Data().empty()) return -1;
    // The buffer stays on the clip for later starts; if making it fails, the next start tries
    // again.
    if (!clip.deviceBuffer)
        clip.deviceBuffer =
            output_->CreateBuffer(clip.Data().data(), clip.Data().size(), clip.Channels(), clip.Frequency());
    if (!clip.deviceBuffer) return -1;
    return output_->StartVoice(clip.deviceBuffer, gain, loop, offsetSeconds, pitch);
}

}  // namespace engine
