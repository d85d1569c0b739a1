#pragma once
// Touches with phases and movements in screen pixels (origin bottom-left, y up) and the back key.
// Platforms feed raw events (the desktop's left mouse button is one finger, Escape the back key;
// headless runs replay a script); each frame turns them into touches with phases.
#include <functional>
#include <vector>

#include "engine/Module.h"
#include "engine/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, Left, Right, Up, Down, Count };

class InputSystem : public Module {
public:
    int Order() const override { return -100; }
    void BeginFrame() override;

    // Raw events, applied at the start of the next frame.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void Key(KeyCode key, bool down);

    const std::vector<Touch>& Touches() const { return touches_; }
    bool KeyHeld(KeyCode k) const { return held_[static_cast<int>(k)]; }
    bool KeyPressed(KeyCode k) const { return pressed_[static_cast<int>(k)]; }
    bool KeyReleased(KeyCode k) const { return released_[static_cast<int>(k)]; }

    /// The interface toolkit answers whether a finger is over an element that takes touches.
    std::function<bool(int fingerId)> pointerOverUi;

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        int finger;
        Vector2 position;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastPosition;
        bool down = false;
        bool beganThisFrame = false;
        bool endedThisFrame = false;
    };
    std::vector<Event> events_;
    std::vector<Event> deferred_;
    std::vector<int> blocked_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<std::pair<KeyCode, bool>> keyEvents_;
    bool held_[static_cast<int>(KeyCode::Count)] = {};
    bool pressed_[static_cast<int>(KeyCode::Count)] = {};
    bool released_[static_cast<int>(KeyCode::Count)] = {};
};

struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    /// Whether the finger is over an interface element that takes touches.
    static bool IsPointerOverUI(int fingerId);
    static InputSystem& System();
};

}  // namespace engine
