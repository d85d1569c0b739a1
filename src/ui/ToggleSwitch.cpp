/*
 * Shows one of two objects for an on/off state and flips that state on a tap. A tap only starts a
 * scale sequence; its end flips isOn, updates the look and then raises onValueChange, so listeners
 * read the new value.
 */
#include "ui/ToggleSwitch.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(ToggleSwitch, "ToggleSwitch") {
    type.Field("isOn", &ToggleSwitch::isOn)
        .Field("buttonOn", &ToggleSwitch::buttonOn)
        .Field("buttonOff", &ToggleSwitch::buttonOff)
        .Field("onValueChange", &ToggleSwitch::onValueChange);
}

void ToggleSwitch::SetIsOn(bool value) {
    isOn = value;
    ShowState();
}

void ToggleSwitch::Awake() { ShowState(); }

void ToggleSwitch::OnPointerClick(const engine::PointerEventData&) {
    // The switch changes when the press animation is over, 0.2 s after the tap.
    engine::Ref<ToggleSwitch> self(this);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(transform(), 0.85f, 0.1f))
        .Append(engine::Tween::Scale(transform(), 1.0f, 0.1f))
        .OnComplete([self] {
            // The switch can be gone by the time the sequence ends.
            if (!self) return;
            // Flips the value held now, so a SetIsOn made during the animation counts.
            self->isOn = !self->isOn;
            self->ShowState();
            self->onValueChange.Invoke();
        });
}

void ToggleSwitch::ShowState() {
    if (buttonOn) buttonOn->gameObject().SetActive(isOn);
    if (buttonOff) buttonOff->gameObject().SetActive(!isOn);
}
