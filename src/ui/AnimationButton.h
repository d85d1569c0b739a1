#pragma once
// A button that bounces before it reports its click: the actions run when the bounce is over.
#include "engine/ui/Button.h"

class AnimationButton : public engine::Button {
    ENGINE_TYPE(AnimationButton);

public:
    void OnPointerClick(const engine::PointerEventData& e) override;
};
