/*
 * Turns the frame's touches into press, drag and click calls on interface components. A touch that
 * begins picks its press and drag handlers from what it hits, and the finger's entry keeps them
 * until it ends, wherever it moves meanwhile. Handlers are held as Refs and looked up again before
 * each call, because an earlier call may have destroyed them. The same pass records which fingers
 * are over the interface, which is what the input system's pointerOverUi hook reports.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The nearest component, on the touched object or above it, that takes presses (or drags).
Behaviour* HandlerFor(Graphic* hit, bool drag) {
    if (!hit) return nullptr;
    // Searching upwards lets a label inside a button press the button. Disabled handlers are
    // passed over and the search goes on above them.
    for (Transform* t = &hit->transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject().Components()) {
            auto* b = detail::ComponentAs<Behaviour>(c.get());
            auto* h = detail::ComponentAs<PointerHandler>(c.get());
            if (b && h && b->IsActiveAndEnabled() && (drag ? h->TakesDrag() : h->TakesPress())) return b;
        }
    return nullptr;
}

// Tests that the object is active but not that the component is enabled, so a handler disabled in
// the middle of a press still gets its closing calls.
PointerHandler* AsHandler(const Ref<Behaviour>& r) {
    Behaviour* b = r.get();
    return b && b->gameObject().ActiveInHierarchy() ? dynamic_cast<PointerHandler*>(b) : nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    // Looked up through the runtime each time, so the answer never outlives this module.
    Runtime::Current().Get<InputSystem>().pointerOverUi = [](int fingerId) {
        auto* es = Runtime::Current().Find<EventSystem>();
        return es && es->IsPointerOverUI(fingerId);
    };
}

EventSystem::Finger* EventSystem::Find(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

// Answers from the last BeginFrame; a finger that had no touch in it counts as not over the
// interface.
bool EventSystem::IsPointerOverUI(int fingerId) const {
    for (auto [id, over] : over_)
        if (id == fingerId) return over;
    return false;
}

Behaviour* EventSystem::PressedBy(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId) return f.press.get();
    return nullptr;
}

void EventSystem::BeginFrame() {
    Runtime& rt = Runtime::Current();
    UiSystem& ui = rt.Get<UiSystem>();
    // Objects made or moved since the last layout are placed before they are touched.
    ui.UpdateLayout();
    over_.clear();
    touches_ = rt.Get<InputSystem>().Touches();
    for (const Touch& touch : touches_) {
        Graphic* hit = ui.Raycast(touch.position);
        over_.emplace_back(touch.fingerId, hit != nullptr);
        PointerEventData e{touch.fingerId, touch.position, touch.position, touch.deltaPosition};

        if (touch.phase == TouchPhase::Began) {
            // An entry left under the same id is dropped first, so Find can't return an old press.
            fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                          [&](const Finger& f) { return f.id == touch.fingerId; }),
                           fingers_.end());
            Finger f;
            f.id = touch.fingerId;
            f.press = HandlerFor(hit, false);
            f.drag = HandlerFor(hit, true);
            f.pressPosition = touch.position;
            // The entry is stored before OnPointerDown runs, so PressedBy already answers for this
            // finger inside the handler.
            fingers_.push_back(f);
            if (PointerHandler* h = AsHandler(f.press)) h->OnPointerDown(e);
            continue;
        }
        Finger* f = Find(touch.fingerId);
        // A touch whose beginning wasn't seen here has no entry and is ignored.
        if (!f) continue;
        e.pressPosition = f->pressPosition;
        // The distance is taken from where the press began, so slow movement adds up over frames.
        // If one component takes both press and drag, it keeps its press and may still be clicked
        // on release.
        if (!f->dragging && f->drag && Vector2::Distance(touch.position, f->pressPosition) >= dragThreshold) {
            f->dragging = true;
            // A swipe that began on a cell belongs to the paged view: the cell is let go unclicked.
            if (f->press.get() != f->drag.get()) {
                if (PointerHandler* h = AsHandler(f->press)) h->OnPointerUp(e);
                f->press = nullptr;
                f->eligibleForClick = false;
            }
            if (PointerHandler* h = AsHandler(f->drag)) h->OnBeginDrag(e);
        }
        if (f->dragging && (touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0))
            if (PointerHandler* h = AsHandler(f->drag)) h->OnDrag(e);

        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Both handlers are copied out because erasing the entry invalidates f. The drag is
            // kept only if it really began, so OnEndDrag follows only an OnBeginDrag.
            const Ref<Behaviour> press = f->press;
            const Ref<Behaviour> drag = f->dragging ? f->drag : Ref<Behaviour>();
            // A click needs the release to lead to the same handler as the press, not to the same
            // graphic: pressing a button's label and releasing on its background counts. A
            // canceled touch never clicks.
            const bool click = f->eligibleForClick && touch.phase == TouchPhase::Ended && press &&
                               HandlerFor(hit, false) == press.get();
            fingers_.erase(fingers_.begin() + (f - fingers_.data()));
            if (PointerHandler* h = AsHandler(press)) {
                h->OnPointerUp(e);
                if (click) {
                    auto* button = dynamic_cast<Button*>(h);
                    // Listeners hear of the tap before the button's own actions run, and only if
                    // it is interactable; OnPointerClick is called either way.
                    if (button && button->IsInteractable()) onButtonTapped.Invoke(*button);
                    h->OnPointerClick(e);
                }
            }
            if (PointerHandler* h = AsHandler(drag)) h->OnEndDrag(e);
        }
    }
}

}  // namespace engine
