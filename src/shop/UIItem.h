#pragma once
// One cell of a shop grid: the item's picture, the tap target, and the frame that marks the
// chosen item.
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
    // An owned item can be tapped; a locked one cannot.
    void SetUnlock(bool value);
    void SetIcon(const engine::Sprite* sprite);
    void SetBackground(const engine::Sprite* sprite);
    // The cell's only tap handler from now on.
    void SetClickListenner(std::function<void()> action);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
};
