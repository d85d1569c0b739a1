#pragma once
// Timed routines as C++20 coroutines. A routine is written as the sequence it is:
//
//   engine::Routine GameController::FinishCoroutine(bool isWin, int coins, int multiplier) {
//       co_await engine::WaitForSeconds{2.0f};
//       ...
//   }
//
// and started on a behaviour with StartCoroutine. Waits are in game time; a wait of N seconds ends
// in the first frame whose time is at least N seconds after the wait began, and the routine then
// resumes after that frame's Updates. A routine may co_await another routine, which then runs to
// its end first.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

/// Wait this many seconds of game (scaled) time.
struct WaitForSeconds {
    float seconds = 0;
};
/// Wait until the next frame (resumes after the next frame's Updates).
struct NextFrame {};
/// Resume after the Updates of the first frame in which the condition holds (checked every frame).
struct WaitUntil {
    std::function<bool()> condition;
};

/// Identifies a running routine so that it can be stopped. Zero means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};
/// Identifies a pending delayed call so that it can be cancelled. Zero means none.
struct InvokeHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

namespace detail {
double RoutineClockNow();
int64_t RoutineFrameNow();
/// Routine frames come from free lists kept per size, so that starting a routine in play
/// allocates nothing once a few of its size have ended.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        int64_t wakeFrame = 0;
        std::function<bool()> until;
        Handle parent;
        promise_type* root = this;
        promise_type* leaf = this;  // meaningful on the root: the innermost routine now waiting
        std::exception_ptr exception;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // A finished routine stays suspended at its end; the runtime then resumes the routine that
        // awaited it (no hand-over between coroutine frames, so no tail calls are needed).
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle) noexcept {}
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w) {
            wait = WaitKind::Seconds;
            wakeTime = detail::RoutineClockNow() + static_cast<double>(w.seconds);
            return {};
        }
        WaitAwaiter await_transform(NextFrame) {
            wait = WaitKind::Frame;
            wakeFrame = detail::RoutineFrameNow() + 1;
            return {};
        }
        WaitAwaiter await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            until = std::move(w.condition);
            return {};
        }
        // Awaiting a routine suspends this one; the runtime runs the child's first part at once and
        // resumes this one when the child has finished.
        struct ChildAwaiter {
            promise_type* self;
            bool await_ready() noexcept { return !self->child || self->child.done(); }
            void await_suspend(Handle me) noexcept {
                promise_type& c = self->child.promise();
                c.parent = me;
                c.root = me.promise().root;
                c.root->leaf = &c;
            }
            void await_resume() {
                std::exception_ptr e = self->child ? self->child.promise().exception : nullptr;
                if (self->child) self->child.destroy();
                self->child = {};
                if (e) std::rethrow_exception(e);
            }
        };
        ChildAwaiter await_transform(Routine&& r);

        // The routine being awaited; destroyed with this frame if it has not finished.
        Handle child;
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    friend struct promise_type;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
    if (child) child.destroy();
    child = r.Release();
    return {this};
}

}  // namespace engine
