/*
 * Clicks and direct calls both go through Press, so a single interactable check stands before the
 * onClick actions.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

ENGINE_REGISTER_COMPONENT(Button, "Button") {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

}  // namespace engine
