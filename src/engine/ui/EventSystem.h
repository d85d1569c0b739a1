#pragma once
// Pointer routing for the interface, right after the input module each frame. Every touch is
// tested against the elements that take touches (topmost first); a touch that begins on an
// interactive element belongs to it until it ends: presses, drags and the click when it ends
// inside the element it began on. It also answers Input::IsPointerOverUI: whether the finger is
// over any element that takes touches this frame, interactable or not, so a tap on a button
// never counts as a tap on the game.
#include <vector>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Module.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Behaviour;
class Button;
class Graphic;

class EventSystem : public Module {
public:
    EventSystem();
    /// Just after the input module (-100).
    int Order() const override { return -90; }
    void BeginFrame() override;

    /// Whether the finger's touch of this frame is over an element that takes touches.
    bool IsPointerOverUI(int fingerId) const;
    /// The component a finger is pressing, if any.
    Behaviour* PressedBy(int fingerId) const;

    /// How far (in screen pixels) a finger moves before its touch becomes a drag.
    float dragThreshold = 10;

    /// A tap has just clicked an interactable button (before the button reacts, so a click sound
    /// plays at the tap even when the button animates before running its actions).
    Event<Button&> onButtonTapped;

private:
    struct Finger {
        int id = 0;
        Ref<Behaviour> press;
        Ref<Behaviour> drag;
        Vector2 pressPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    Finger* Find(int id);
    std::vector<Finger> fingers_;
    std::vector<std::pair<int, bool>> over_;
    // This frame's touches, copied so that handlers may touch the input; kept between frames.
    std::vector<Touch> touches_;
};

}  // namespace engine
