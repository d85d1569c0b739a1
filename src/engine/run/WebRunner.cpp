#include "engine/run/WebRunner.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/run/FrameDriver.h"

namespace {
engine::run::WebRunner* g_runner = nullptr;
constexpr int kMouse = -2;
}  // namespace

// The parts of the page that the html5 callbacks do not reach: the canvas's place on the page,
// the back button, leaving the page, unlocking sound and the closing screen.
// clang-format off
EM_JS(void, pendlow_canvas_rect, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0, width : 1, height : 1};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = Math.max(1, r.width);
    HEAPF64[(out >> 3) + 3] = Math.max(1, r.height);
});

EM_JS(void, pendlow_install_page_hooks, (), {
    // The back button: one history entry of our own; going back from it is the game's back key,
    // and the entry comes back so the next press is seen too.
    if (window.history && history.pushState) {
        history.pushState({pendlow : true}, "");
        window.addEventListener(
            "popstate", function() {
                if (Module.pendlowQuit) return;
                history.pushState({pendlow : true}, "");
                _pendlow_web_back();
            });
    }
    window.addEventListener(
        "pagehide", function() { _pendlow_web_page_hide(); });
    // Coming back to a page kept in the browser's memory after the game quit: start afresh.
    window.addEventListener(
        "pageshow", function(e) {
            if (e.persisted) location.reload();
        });
    // Browsers only let sound start from a gesture. Every gesture of any kind tries, touch start
    // included (some browsers accept it, others only the finger's lift), until the sound runs;
    // a page the player has already touched may start it between gestures too.
    var gestures = [ "touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "keydown", "click" ];
    var tryUnlock = function(e) {
        if (Module.pendlowSoundOn) return;
        if (typeof AL === "undefined" || !AL.contexts) return;
        var waiting = [];
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id];
            if (ctx && ctx.audioCtx) waiting.push(ctx.audioCtx);
        }
        if (!waiting.length) return;
        var what = e && e.type ? e.type : "an earlier gesture";
        waiting.forEach(function(audio) {
            var done = function() {
                if (Module.pendlowSoundOn || audio.state !== "running") return;
                Module.pendlowSoundOn = true;
                gestures.forEach(function(type) { window.removeEventListener(type, tryUnlock, true); });
                console.log("Audio: sound on after the first gesture (" + what + ")");
            };
            if (audio.state === "running") return done();
            var p = audio.resume();
            if (p && p.then) p.then(done, function() {});
        });
    };
    gestures.forEach(function(type) { window.addEventListener(type, tryUnlock, true); });
    // The sound device may open after the first gesture (a finger held from the very first
    // touch): once the page has been touched the browser lets it start without a new one.
    var retry = setInterval(function() {
        if (Module.pendlowSoundOn) return clearInterval(retry);
        if (navigator.userActivation && navigator.userActivation.hasBeenActive) tryUnlock(null);
    }, 250);
});

EM_JS(void, pendlow_show_thanks, (), {
    Module.pendlowQuit = true;
    var thanks = document.getElementById("thanks");
    var canvas = Module.canvas || document.querySelector("canvas");
    if (canvas) canvas.style.display = "none";
    if (thanks) thanks.hidden = false;
});
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void pendlow_web_back() {
    if (g_runner) g_runner->Back();
}
EMSCRIPTEN_KEEPALIVE void pendlow_web_page_hide() {
    if (g_runner) g_runner->PageHidden();
}
}

namespace engine::run {
namespace {

void FrameCallback(void* self) { static_cast<WebRunner*>(self)->Frame(); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebRunner*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int id = static_cast<int>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            self->FingerDown(t.clientX, t.clientY, id);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            self->FingerMove(t.clientX, t.clientY, id);
        else
            self->FingerUp(t.clientX, t.clientY, id);
    }
    // Taken: no scrolling, zooming or imitated mouse clicks on the game's canvas.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebRunner*>(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        self->FingerDown(e->clientX, e->clientY, kMouse);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        self->FingerMove(e->clientX, e->clientY, kMouse);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
        self->FingerUp(e->clientX, e->clientY, kMouse);
    return EM_FALSE;
}

int KeyOf(const char* key) {
    static const std::pair<const char*, KeyCode> keys[] = {{"Escape", KeyCode::Escape},    {" ", KeyCode::Space},
                                                           {"Enter", KeyCode::Return},     {"ArrowLeft", KeyCode::Left},
                                                           {"ArrowRight", KeyCode::Right}, {"ArrowUp", KeyCode::Up},
                                                           {"ArrowDown", KeyCode::Down}};
    for (const auto& [name, code] : keys)
        if (std::strcmp(key, name) == 0) return static_cast<int>(code);
    return -1;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const int key = KeyOf(e->key);
    if (key < 0) return EM_FALSE;  // the browser's own keys (reload, zoom) keep working
    if (e->repeat) return EM_TRUE;
    static_cast<WebRunner*>(user)->KeyChanged(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebRunner*>(user)->VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebRunner::WebRunner(WebOptions options) : options_(std::move(options)) {}

WebRunner::~WebRunner() {
    if (g_runner == this) g_runner = nullptr;
}

bool WebRunner::Start() {
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.alpha = EM_FALSE;
    attr.depth = EM_TRUE;
    attr.stencil = EM_TRUE;
    attr.antialias = EM_FALSE;
    // The renderer needs nothing beyond WebGL2 itself; turning on every extension the browser
    // offers cost a tenth of a second of the start in headless Chromium.
    attr.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attr);
    if (context_ <= 0) {
        Debug::LogError("Web: this browser gives no WebGL2 context; the game cannot draw");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FitCanvas();

    StartOptions start;
    start.firstScene = options_.firstScene;
    start.screenWidth = width_;
    start.screenHeight = height_;
    start.draws = true;
    // The sound device is opened now, silent until the first gesture lets the page play sound.
    start.sound = true;
    driver_ = std::make_unique<FrameDriver>(start);
    runtime_ = &driver_->runtime();
    Debug::Log("Web: engine started on a " + std::to_string(width_) + "x" + std::to_string(height_) +
               " WebGL2 canvas; first scene '" + driver_->FirstScene() + "'");
    driver_->LoadFirstScene();

    g_runner = this;
    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
    // Moves and releases are followed on the whole window, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    pendlow_install_page_hooks();

    driver_->RestartClock(emscripten_get_now() / 1000.0);
    emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
    return true;
}

void WebRunner::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, options_.maxPixelRatio);
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
}

namespace {
// The page counts CSS pixels from the top-left of the window; the game counts canvas pixels from
// its bottom-left.
Vector2 ToScreen(const std::string& canvas, double clientX, double clientY, int width, int height) {
    double r[4];
    pendlow_canvas_rect(canvas.c_str(), r);
    const double x = (clientX - r[0]) / r[2] * width;
    const double y = (r[1] + r[3] - clientY) / r[3] * height;
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

void WebRunner::FingerDown(double clientX, double clientY, int touchId) {
    if (quit_ || finger_ != -1) return;  // a second finger does not take the drag over
    finger_ = touchId;
    const Vector2 p = ToScreen(options_.canvas, clientX, clientY, width_, height_);
    runtime_->Get<InputSystem>().FingerDown(0, p);
    Debug::Log("Web: finger down at " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
}

void WebRunner::FingerMove(double clientX, double clientY, int touchId) {
    if (quit_ || finger_ != touchId) return;
    runtime_->Get<InputSystem>().FingerMove(0, ToScreen(options_.canvas, clientX, clientY, width_, height_));
}

void WebRunner::FingerUp(double clientX, double clientY, int touchId) {
    if (quit_ || finger_ != touchId) return;
    finger_ = -1;
    const Vector2 p = ToScreen(options_.canvas, clientX, clientY, width_, height_);
    runtime_->Get<InputSystem>().FingerUp(0, p);
    Debug::Log("Web: finger up at " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
}

void WebRunner::Back() {
    if (quit_) return;
    Debug::Log("Web: back key");
    driver_->PressBack();
}

void WebRunner::KeyChanged(int key, bool down) {
    if (quit_) return;
    if (static_cast<KeyCode>(key) == KeyCode::Escape && down) Debug::Log("Web: back key");
    runtime_->Get<InputSystem>().Key(static_cast<KeyCode>(key), down);
}

void WebRunner::VisibilityChanged(bool hidden) {
    if (quit_ || hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden && finger_ != -1) {
        // A finger held while the page goes away would stay down for ever.
        finger_ = -1;
        runtime_->Get<InputSystem>().FingerUp(0, {});
    }
    Debug::Log(hidden ? "Web: page hidden; the game pauses" : "Web: page shown; the game resumes");
    runtime_->SendApplicationPause(hidden);
    driver_->RestartClock(emscripten_get_now() / 1000.0);  // the time away is not a frame
}

void WebRunner::PageHidden() {
    if (quit_) return;
    Debug::Log("Web: leaving the page; the game quits");
    quit_ = true;
    emscripten_cancel_main_loop();
    runtime_->SendApplicationQuit();
}

void WebRunner::Quit(const char* why) {
    quit_ = true;
    emscripten_cancel_main_loop();
    runtime_->SendApplicationQuit();
    Debug::Log(std::string("Web: ") + why + "; a page cannot close itself, so it thanks the player instead");
    pendlow_show_thanks();
}

void WebRunner::Frame() {
    if (quit_ || hidden_) return;
    const float dt = driver_->MeasureFrame(emscripten_get_now() / 1000.0);
    FitCanvas();
    bool goesOn = false;
    try {
        goesOn = driver_->Step(dt, width_, height_);
    } catch (const std::exception&) {
        // Already logged and quit: the page thanks the player rather than freezing.
        quit_ = true;
        emscripten_cancel_main_loop();
        pendlow_show_thanks();
        return;
    }
    if (!loggedScene_ && runtime_->ActiveScene()) {
        loggedScene_ = true;
        Debug::Log("Web: scene '" + runtime_->ActiveScene()->Name() + "' running");
    }
    if (!goesOn) Quit("the game quit");
}

}  // namespace engine::run

#endif  // __EMSCRIPTEN__
