#pragma once
// The settings dialog's on/off switch: a tap presses it in and out, then flips it and reports
// the change; setting it from code only changes its look.
#include "engine/Engine.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/PointerHandler.h"

class ToggleSwitch : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_TYPE(ToggleSwitch);

public:
    bool IsOn() const { return isOn; }
    // Shows the value without raising onValueChange.
    void SetIsOn(bool value);

    void Awake() override;
    bool TakesPress() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& e) override;

    // Set in the scene.
    bool isOn = true;
    engine::Ref<engine::Transform> buttonOn;
    engine::Ref<engine::Transform> buttonOff;
    // Raised after a tap has flipped the switch.
    engine::ActionEvent<> onValueChange;

private:
    void ShowState();
};
