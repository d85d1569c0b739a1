/*
 * Steps an image through an atlas's sprites on a coroutine. Play stops the running routine, sorts
 * the sprites, resets the index and starts Playback, which sets one sprite per wait. Progress
 * lives in the component's fields, so one animation runs at a time, and OnDisable stops it without
 * calling onComplete.
 */
#include "ui/SpriteAnimation.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"

ENGINE_REGISTER_COMPONENT(SpriteAnimation, "SpriteAnimation") {
    type.Field("frameRate", &SpriteAnimation::frameRate).Field("isLoop", &SpriteAnimation::isLoop);
}

void SpriteAnimation::Awake() {
    image = GetComponent<engine::Image>();
    waitTime = engine::WaitForSeconds{1.0f / frameRate};
}

void SpriteAnimation::OnDisable() {
    // The routine ends with the object; a component switched off alone stops showing frames too.
    if (playback_) StopCoroutine(playback_);
    playback_ = {};
}

bool SpriteAnimation::IsPlaying() const { return playback_ && engine::Runtime::Current().IsRoutineRunning(playback_); }

void SpriteAnimation::Play(const engine::SpriteAtlas& atlas, float rate, std::function<void()> done) {
    if (playback_) StopCoroutine(playback_);
    mSprite = atlas.SortedByName();
    frameRate = rate;
    waitTime = engine::WaitForSeconds{1.0f / frameRate};
    index = 0;
    onComplete = std::move(done);
    playback_ = StartCoroutine(Playback());
}

engine::Routine SpriteAnimation::Playback() {
    while (true) {
        // Tested before drawing, so the last sprite keeps its full wait: three sprites end on the
        // fourth pass.
        if (!isLoop && index >= static_cast<int>(mSprite.size())) {
            // Cleared first, so IsPlaying is already false inside the callback.
            playback_ = {};
            if (onComplete) onComplete();
            co_return;
        }
        if (!mSprite.empty() && image) image->sprite = mSprite[index % mSprite.size()];
        ++index;
        co_await waitTime;
    }
}
