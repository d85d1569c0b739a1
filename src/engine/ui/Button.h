#pragma once
// A button: a press that begins on it and is released on it clicks it, if it is interactable,
// and a click runs its actions (the file's, then the code's). Game buttons that animate before
// reporting the click override OnPointerClick and call Button::OnPointerClick when done.
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    ENGINE_TYPE(Button);

public:
    /// A click as a tap would give it: runs the actions if the button is interactable.
    void OnPointerClick(const PointerEventData& e) override;
    /// Runs the actions if the button is interactable (tests, keyboard shortcuts).
    void Press();

    ActionEvent<> onClick;
};

}  // namespace engine
