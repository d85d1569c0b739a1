/*
 * Keeps the button images in step with value, the index of the marked one. Start sets the first
 * look without telling the listeners; a click changes it and does.
 */
#include "shop/ButtonGroup.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ButtonGroup, "ButtonGroup") {
    type.Field("activeSprite", &ButtonGroup::activeSprite)
        .Field("normalSprite", &ButtonGroup::normalSprite)
        .Field("targetGraphic", &ButtonGroup::targetGraphic)
        .Field("onValueChange", &ButtonGroup::onValueChange)
        .Field("value", &ButtonGroup::value)
        .Method("ButtonGroupClick", &ButtonGroup::ButtonGroupClick);
}

void ButtonGroup::Start() {
    // Needed before the clamp, whose upper bound would be -1 for an empty list.
    if (targetGraphic.empty()) return;
    const int count = static_cast<int>(targetGraphic.size());
    for (int i = 0; i < count; ++i) SetLook(i, normalSprite);
    // With three buttons, 7 becomes 2 and -1 becomes 0.
    value = std::clamp(value, 0, count - 1);
    SetLook(value, activeSprite);
}

void ButtonGroup::ButtonGroupClick(int index) {
    // Unmarking comes first, so clicking the marked button leaves it marked.
    SetLook(value, normalSprite);
    value = index;
    SetLook(index, activeSprite);
    onValueChange.Invoke();
}

void ButtonGroup::SetLook(int index, const engine::Sprite* sprite) {
    if (index < 0 || index >= static_cast<int>(targetGraphic.size())) return;
    if (engine::Image* image = targetGraphic[static_cast<size_t>(index)].get()) image->sprite = sprite;
}
