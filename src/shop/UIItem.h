#pragma once
// One cell of a shop grid: the item's picture, the tap target, and the frame that marks the
// chosen item. A locked item shows its picture dimmed under a lock, so the player sees what
// they are saving for; an owned one shows it in full colour.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UIItem : public engine::Behaviour {
    ENGINE_TYPE(UIItem);

public:
    // An owned item can be tapped and shows in full colour; a locked one cannot, and is dimmed
    // under its lock.
    void SetUnlock(bool value);
    bool Unlocked() const { return unlocked_; }
    void SetIcon(const engine::Sprite* sprite);
    void SetBackground(const engine::Sprite* sprite);
    // The cell's only tap handler from now on.
    void SetClickListenner(std::function<void()> action);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> lockIcon;
    /// The tint of a locked item's picture.
    engine::Color lockedTint{0.3f, 0.3f, 0.38f, 1};

private:
    bool unlocked_ = false;
};
