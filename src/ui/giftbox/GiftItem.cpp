#include "ui/giftbox/GiftItem.h"

#include <string>

#include "engine/Time.h"

ENGINE_REGISTER_COMPONENT(Tessaly::GiftBox::GiftItem, "GiftItem") {
    using Tessaly::GiftBox::GiftItem;
    type.Field("anim", &GiftItem::anim)
        .Field("button", &GiftItem::button)
        .Field("image", &GiftItem::image)
        .Field("text", &GiftItem::text);
}

namespace Tessaly::GiftBox {

void GiftItem::OnEnable() {
    // A box shown for a new deal can be picked again.
    if (button) button->interactable = true;
}

void GiftItem::Idle(const engine::SpriteAtlas& atlas, float frameRate) { Play(atlas, frameRate, true, nullptr); }

void GiftItem::Open(const engine::SpriteAtlas& atlas, float frameRate, std::function<void()> complete) {
    if (button) button->interactable = false;
    Play(atlas, frameRate, false, std::move(complete));
}

void GiftItem::SetClickAction(std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

void GiftItem::Clamped(const PrizeInfo& prize) {
    if (image && prize.sprite) image->sprite = prize.sprite;
    if (text) text->text = std::to_string(prize.value);
}

bool GiftItem::IsPlaying() const { return playback && engine::Runtime::Current().IsRoutineRunning(playback); }

// One playback per box: a new one (the opening over the idle loop) replaces the one running.
void GiftItem::Play(const engine::SpriteAtlas& atlas, float frameRate, bool loop, std::function<void()> complete) {
    if (playback) StopCoroutine(playback);
    playback = {};
    frames = atlas.SortedByName();
    isLoop = loop;
    index = 0;
    onComplete = std::move(complete);
    if (frameRate <= 0 || !IsActiveAndEnabled()) return;
    playback = StartCoroutine(PlayFrames(1.0f / frameRate));
}

// Frame i shows at i / rate seconds after the start, and a single playback of N frames ends at
// N / rate, whatever the length of the frames that carry it.
engine::Routine GiftItem::PlayFrames(float interval) {
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        const int count = static_cast<int>(frames.size());
        if ((!isLoop && index >= count) || count == 0) {
            playback = {};
            std::function<void()> done = std::move(onComplete);
            onComplete = nullptr;
            if (done) done();
            co_return;
        }
        if (anim) anim->sprite = frames[static_cast<size_t>(index % count)];
        ++index;
        const double next = start + static_cast<double>(index) * interval;
        co_await engine::WaitForSeconds{static_cast<float>(next - engine::Time::timeAsDouble())};
    }
}

}  // namespace Tessaly::GiftBox
