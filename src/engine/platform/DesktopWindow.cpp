/*
 * Wraps one GLFW window and turns its callbacks into a queue of WindowEvent values. Open starts
 * GLFW, creates the window and makes its context current; the callbacks then reach their object
 * through the window's user pointer. PollEvents lets GLFW run those callbacks, and TakeEvents
 * hands over what they queued. The fingerDown_ flag is shared by the mouse, cursor and focus
 * callbacks, and keeps each finger press paired with at most one release.
 */
#include "engine/platform/DesktopWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <optional>

namespace engine::platform {
namespace {

std::string g_lastGlfwError;
// GLFW owns the text only for the duration of the callback, so it is copied into a string for Open
// to report.
void OnGlfwError(int code, const char* text) {
    g_lastGlfwError = "GLFW error " + std::to_string(code) + ": " + (text ? text : "");
}

std::optional<KeyCode> KeyOf(int key) {
    switch (key) {
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_LEFT:
            return KeyCode::Left;
        case GLFW_KEY_RIGHT:
            return KeyCode::Right;
        case GLFW_KEY_UP:
            return KeyCode::Up;
        case GLFW_KEY_DOWN:
            return KeyCode::Down;
        default:
            return std::nullopt;
    }
}

DesktopWindow* Self(GLFWwindow* w) { return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, const std::string& title, std::string* why) {
    // GLFW allows this before glfwInit, and it has to come first for a failed start to leave its
    // reason in g_lastGlfwError.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        if (why) *why = g_lastGlfwError.empty() ? "GLFW cannot start" : g_lastGlfwError;
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!w) {
        if (why) *why = g_lastGlfwError.empty() ? "GLFW cannot open a window" : g_lastGlfwError;
        // Balances the glfwInit above; once a window exists, the destructor does this instead.
        glfwTerminate();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->window_ = w;
    // The raw pointer stays valid because the object lives on the heap and cannot be copied. It
    // must be set before events arrive, since the callbacks use it without a null check.
    glfwSetWindowUserPointer(w, self.get());
    glfwMakeContextCurrent(w);
    glfwSetMouseButtonCallback(w, OnMouseButton);
    glfwSetCursorPosCallback(w, OnCursor);
    glfwSetKeyCallback(w, OnKey);
    glfwSetWindowFocusCallback(w, OnFocus);
    glfwSetWindowIconifyCallback(w, OnIconify);
    glfwSetWindowCloseCallback(w, OnClose);
    return self;
}

DesktopWindow::~DesktopWindow() {
    if (window_) glfwDestroyWindow(window_);
    // Shuts down GLFW for the whole process, including any other window still open.
    glfwTerminate();
}

void DesktopWindow::PollEvents(double timeout) {
    if (timeout > 0)
        glfwWaitEventsTimeout(timeout);
    else
        glfwPollEvents();
}

std::vector<WindowEvent> DesktopWindow::TakeEvents() {
    std::vector<WindowEvent> out;
    // The swap empties the queue, so an event is handed out once.
    out.swap(events_);
    return out;
}

int DesktopWindow::FramebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int DesktopWindow::FramebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

void DesktopWindow::SetSwapInterval(int interval) {
    if (interval == swapInterval_) return;
    // Acts on the current context, which Open has set on its thread.
    glfwSwapInterval(interval);
    swapInterval_ = interval;
}

void DesktopWindow::SwapBuffers() { glfwSwapBuffers(window_); }

Vector2 DesktopWindow::ToScreen(double x, double y) const {
    // Window coordinates count from the top-left in screen units; the game counts framebuffer
    // pixels from the bottom-left.
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // The two sizes differ on high-density screens. With a 540 x 960 window and a 1080 x 1920
    // framebuffer, the cursor at (100, 200) becomes (200, 1520). A zero window size falls back to
    // a scale of 1 instead of dividing by zero.
    double sx = ww > 0 ? static_cast<double>(fw) / ww : 1, sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
    return {static_cast<float>(x * sx), static_cast<float>((wh - y) * sy)};
}

void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    DesktopWindow* self = Self(w);
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    Vector2 p = self->ToScreen(x, y);
    if (action == GLFW_PRESS && !self->fingerDown_) {
        self->fingerDown_ = true;
        self->Push({WindowEvent::Kind::FingerDown, p});
    } else if (action == GLFW_RELEASE && self->fingerDown_) {
        self->fingerDown_ = false;
        self->Push({WindowEvent::Kind::FingerUp, p});
    }
    self->lastFinger = p;
}

void DesktopWindow::OnCursor(GLFWwindow* w, double x, double y) {
    DesktopWindow* self = Self(w);
    // Movement without the button held is hovering, which a finger cannot do.
    if (!self->fingerDown_) return;
    self->lastFinger = self->ToScreen(x, y);
    self->Push({WindowEvent::Kind::FingerMove, self->lastFinger});
}

void DesktopWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    if (key == GLFW_KEY_F3) {
        if (action == GLFW_PRESS) Self(w)->Push({WindowEvent::Kind::ToggleDebugOverlay, {}});
        return;
    }
    auto k = KeyOf(key);
    // Holding a key gives one KeyDown, and keys that KeyOf does not map are dropped.
    if (!k || action == GLFW_REPEAT) return;
    Self(w)->Push({action == GLFW_PRESS ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, {}, *k});
}

void DesktopWindow::OnFocus(GLFWwindow* w, int focused) {
    DesktopWindow* self = Self(w);
    if (!focused && self->fingerDown_) {
        // A finger held while the window goes away would stay down for ever.
        self->fingerDown_ = false;
        // Queued ahead of FocusLost, at the last known position, so the touch ends before the game
        // hears that focus is gone.
        self->Push({WindowEvent::Kind::FingerUp, self->lastFinger});
    }
    self->Push({focused ? WindowEvent::Kind::FocusGained : WindowEvent::Kind::FocusLost, {}});
}

// Minimising counts as losing focus. If the system reports both, FocusLost can be queued twice,
// but the finger is lifted only once because its flag is already cleared.
void DesktopWindow::OnIconify(GLFWwindow* w, int iconified) { OnFocus(w, iconified ? 0 : 1); }

// Only queues the request; the window stays open until its owner destroys this object.
void DesktopWindow::OnClose(GLFWwindow* w) { Self(w)->Push({WindowEvent::Kind::Close, {}}); }

}  // namespace engine::platform
