#pragma once
// One box of the gift-box screen, and the prize revealed in its place: the box idles in a loop,
// plays its opening once when tapped (through its frame animation), and the prize shows its
// picture and amount.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "ui/SpriteAnimation.h"
#include "ui/giftbox/PrizeInfo.h"

namespace Tessaly::GiftBox {

class GiftItem : public engine::Behaviour {
    ENGINE_TYPE(GiftItem);

public:
    void OnEnable() override;

    /// Plays the atlas in a loop (a closed box waiting to be picked).
    void Idle(const engine::SpriteAtlas& atlas, float frameRate);
    /// Takes the box out of play and plays the atlas once, then calls onComplete.
    void Open(const engine::SpriteAtlas& atlas, float frameRate, std::function<void()> onComplete);
    /// The box's only click action from now on.
    void SetClickAction(std::function<void()> action);
    /// Shows a prize: its picture (when it has one) and its amount (when there is a label).
    void Clamped(const PrizeInfo& prize);

    /// Frames shown so far by the playback in progress (or the last one).
    int FramesShown() const { return anim ? anim->index : 0; }
    bool IsPlaying() const;

    // Set in the template.
    engine::Ref<SpriteAnimation> anim;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

private:
    void Play(const engine::SpriteAtlas& atlas, float frameRate, bool loop, std::function<void()> onComplete);
};

}  // namespace Tessaly::GiftBox
