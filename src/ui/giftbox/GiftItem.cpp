#include "ui/giftbox/GiftItem.h"

#include <string>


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

bool GiftItem::IsPlaying() const { return anim && anim->IsPlaying(); }

// One playback per box: a new one (the opening over the idle loop) replaces the one running.
void GiftItem::Play(const engine::SpriteAtlas& atlas, float frameRate, bool loop, std::function<void()> complete) {
    if (!anim || frameRate <= 0 || !IsActiveAndEnabled()) return;
    anim->isLoop = loop;
    anim->Play(atlas, frameRate, std::move(complete));
}

}  // namespace Tessaly::GiftBox
