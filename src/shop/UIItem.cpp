#include "shop/UIItem.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UIItem, "UIItem") {
    type.Field("icon", &UIItem::icon).Field("button", &UIItem::button).Field("background", &UIItem::background);
}

void UIItem::SetUnlock(bool value) {
    if (button) button->interactable = value;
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
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}
