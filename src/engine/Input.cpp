/*
 * Queues raw finger and key events and turns them into per-frame state in BeginFrame. Finger
 * events update fingers_, from which touches_ is rebuilt, while key events update the held,
 * pressed and released arrays. Finger events that would hide a phase go back into the queue for
 * the next frame. The static Input functions read the result from the current Runtime's
 * InputSystem, so they see new events only after BeginFrame has run.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

void InputSystem::FingerDown(int id, Vector2 p) { events_.push_back({EventKind::Down, id, p}); }
void InputSystem::FingerMove(int id, Vector2 p) { events_.push_back({EventKind::Move, id, p}); }
void InputSystem::FingerUp(int id, Vector2 p) { events_.push_back({EventKind::Up, id, p}); }
void InputSystem::Key(KeyCode key, bool down) { keyEvents_.emplace_back(key, down); }

void InputSystem::BeginFrame() {
    // Fingers that ended last frame are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; }), fingers_.end());
    for (Finger& f : fingers_) {
        f.lastPosition = f.position;
        f.beganThisFrame = f.endedThisFrame = false;
    }
    // A finger that goes down and up within one frame still shows Began, then Ended next frame:
    // once an event of a finger waits for the next frame, the later ones of that finger wait too.
    deferred_.clear();
    blocked_.clear();
    for (const Event& e : events_) {
        if (std::find(blocked_.begin(), blocked_.end(), e.finger) != blocked_.end()) {
            deferred_.push_back(e);
            continue;
        }
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
        auto defer = [&] {
            deferred_.push_back(e);
            blocked_.push_back(e.finger);
        };
        switch (e.kind) {
            case EventKind::Down:
                // A new finger starts with equal positions and its began flag set. A Down for a
                // finger that ended this frame waits, because the next frame erases the old finger
                // and can then begin a new one.
                if (it == fingers_.end()) fingers_.push_back({e.finger, e.position, e.position, true, true, false});
                else if (it->beganThisFrame || it->endedThisFrame) defer();
                else it->position = e.position;
                break;
            case EventKind::Move:
                if (it == fingers_.end()) break;
                if (it->endedThisFrame) defer();
                else it->position = e.position;
                break;
            case EventKind::Up:
                if (it == fingers_.end()) break;
                // A tap queued as Down and Up shows Began in this frame and Ended in the next, and
                // the finger is erased in the one after.
                if (it->beganThisFrame || it->endedThisFrame) {
                    defer();
                } else {
                    it->position = e.position;
                    it->endedThisFrame = true;
                    it->down = false;
                }
                break;
        }
    }
    // Deferred events become the head of the queue, so they are applied before raw events that
    // arrive later.
    events_.swap(deferred_);
    deferred_.clear();

    touches_.clear();
    for (const Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A Move may follow Down within the same frame; the touch then begins at the moved
        // position with no delta.
        t.deltaPosition = f.beganThisFrame ? Vector2{} : f.position - f.lastPosition;
        if (f.beganThisFrame) t.phase = TouchPhase::Began;
        else if (f.endedThisFrame) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }

    std::fill(std::begin(pressed_), std::end(pressed_), false);
    std::fill(std::begin(released_), std::end(released_), false);
    for (auto [k, down] : keyEvents_) {
        int i = static_cast<int>(k);
        // Comparing with held_ makes a repeated down count once. Keys are not deferred: a press
        // and release in one frame set both flags and leave the key not held.
        if (down && !held_[i]) pressed_[i] = true;
        if (!down && held_[i]) released_[i] = true;
        held_[i] = down;
    }
    keyEvents_.clear();
}

InputSystem& Input::System() { return Runtime::Current().Get<InputSystem>(); }
int Input::touchCount() { return static_cast<int>(System().Touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = System().Touches();
    // An index out of range gives a default Touch, whose phase is Began, so callers should check
    // touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::GetKeyDown(KeyCode k) { return System().KeyPressed(k); }
bool Input::GetKey(KeyCode k) { return System().KeyHeld(k); }
bool Input::GetKeyUp(KeyCode k) { return System().KeyReleased(k); }
bool Input::IsPointerOverUI(int fingerId) {
    auto& s = System();
    return s.pointerOverUi ? s.pointerOverUi(fingerId) : false;
}

}  // namespace engine
