#pragma once
// The desktop's window: GLFW with an OpenGL ES 3.0 context made through EGL, portrait 540 x 960
// by default and resizable. It turns the window system's events into the game's terms: the left
// mouse button is a finger (positions in framebuffer pixels from the bottom-left, y up), Escape
// is the back key, F3 toggles the developer's read-out, focus loss is the app going to the
// background, closing is quitting.
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vector2.h"

struct GLFWwindow;

namespace engine::platform {

struct WindowEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        FocusGained,
        FocusLost,
        Close,
        ToggleDebugOverlay
    };
    Kind kind;
    Vector2 position;  ///< finger events
    KeyCode key = KeyCode::Escape;
};

class DesktopWindow {
public:
    /// A shown window with a current context; null (with the reason in `why`) when there is no
    /// display or no suitable context.
    static std::unique_ptr<DesktopWindow> Open(int width, int height, const std::string& title,
                                               std::string* why = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Reads the window system's events (waiting up to `timeout` seconds when positive).
    void PollEvents(double timeout = 0);
    /// The events since the last call, in order.
    std::vector<WindowEvent> TakeEvents();

    int FramebufferWidth() const;
    int FramebufferHeight() const;
    /// Frames per screen refresh to wait for at each swap (0: do not wait).
    void SetSwapInterval(int interval);
    void SwapBuffers();

private:
    DesktopWindow() = default;
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnIconify(GLFWwindow* w, int iconified);
    static void OnClose(GLFWwindow* w);
    Vector2 ToScreen(double x, double y) const;
    void Push(WindowEvent e) { events_.push_back(e); }

    GLFWwindow* window_ = nullptr;
    std::vector<WindowEvent> events_;
    bool fingerDown_ = false;
    Vector2 lastFinger;
    int swapInterval_ = -1;
};

}  // namespace engine::platform
