/*
 * Turns the pressed flag and the interactable conditions into one state and paints that state on
 * the target graphic. Pointer events and disabling update the flag and repaint at once; LateUpdate
 * repaints as well. The state is worked out afresh on each request, so only the press itself is
 * remembered.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over pressed: an element switched off under a finger shows the disabled look.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    const State s = CurrentState();
    if (transition == Transition::ColorTint)
        g->tint = s == State::Disabled ? disabledColor : s == State::Pressed ? pressedColor : normalColor;
    if (transition == Transition::SpriteSwap)
        if (auto* image = dynamic_cast<Image*>(g))
            image->overrideSprite = s == State::Disabled  ? disabledSprite
                                    : s == State::Pressed ? pressedSprite
                                                          : nullptr;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Drops a press still under way, so the element does not come back looking pressed when
    // enabled again.
    pressed_ = false;
    ApplyLook();
}

// The interactable flag, the colours and a CanvasGroup above can change without a call to this
// component, so the look is renewed here.
void Selectable::LateUpdate() { ApplyLook(); }

ENGINE_REGISTER_COMPONENT(Selectable, "Selectable") {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("transition", &Selectable::transition)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite);
}

}  // namespace engine
