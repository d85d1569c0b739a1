/*
 * Applies a cell's lock state, picture, frame and tap action to its UI parts; a part that is not
 * set is skipped, so a cell can do without it.
 */
#include "shop/UIItem.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UIItem, "UIItem") {
    type.Field("icon", &UIItem::icon)
        .Field("button", &UIItem::button)
        .Field("background", &UIItem::background)
        .Field("lockIcon", &UIItem::lockIcon)
        .Field("lockedTint", &UIItem::lockedTint);
}

void UIItem::SetUnlock(bool value) {
    unlocked_ = value;
    if (button) button->interactable = value;
    if (icon) icon->color = value ? engine::Color::white() : lockedTint;
    if (lockIcon) lockIcon->gameObject().SetActive(!value);
}

void UIItem::SetIcon(const engine::Sprite* sprite) {
    if (!icon) return;
    icon->sprite = sprite;
    // An item without a picture shows an empty cell rather than a blank square.
    icon->gameObject().SetActive(sprite != nullptr);
}

void UIItem::SetBackground(const engine::Sprite* sprite) {
    if (background) background->sprite = sprite;
}

void UIItem::SetClickListenner(std::function<void()> action) {
    if (!button) return;
    // Earlier listeners are removed first, or one tap would run both the old action and the new
    // one.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}
