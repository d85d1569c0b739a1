#pragma once
// What an interface component implements to receive touches from the EventSystem. Derive from a
// Behaviour first and from this second (`class ToggleSwitch : public engine::Behaviour, public
// engine::PointerHandler`), so that file actions reach the component at its own address.
//
// A touch that begins over an element goes to the nearest component, on that element or above
// it, that takes presses; its drags go to the nearest one that takes drags. When a drag begins
// and its receiver is not the pressed component (a swipe that starts on a cell of a paged view),
// the press is let go without a click.
#include "engine/Vector2.h"

namespace engine {

struct PointerEventData {
    int fingerId = 0;
    /// Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the last frame, screen pixels.
    Vector2 delta;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Takes presses: down, up and click.
    virtual bool TakesPress() const { return false; }
    /// Takes drags: begin, drag, end.
    virtual bool TakesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// The press ended inside the element it began on.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
