#pragma once
// Tweens played one after another as one motion, with waits and callbacks between them:
//
//   engine::Sequence::Create()
//       .Append(engine::Tween::Scale(popup, 1.5f, 0.25f))
//       .Append(engine::Tween::Scale(popup, 0, 0.5f))
//       .OnComplete([go = engine::Ref<engine::GameObject>(popup.gameObject())] { engine::Destroy(go.get()); });
//
// Build a sequence in one go, before its first update. Time left over at the end of a part runs
// on into the next part in the same frame, so a long frame ends where many short ones would. A
// sequence dies when a target of any of its tweens is destroyed.
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence {
public:
    /// A new empty sequence; like a tween, it starts on the next tween update.
    static Sequence Create();
    /// Names no sequence.
    Sequence() = default;

    /// Plays `tween` after everything added so far. The tween stops running on its own.
    Sequence Append(TweenHandle tween) const;
    /// Plays `tween` together with the last part appended (tween, interval or callback), from the
    /// time that part begins.
    Sequence Join(TweenHandle tween) const;
    /// Plays `tween` from `seconds` after the sequence begins, over whatever runs then.
    Sequence Insert(float seconds, TweenHandle tween) const;
    /// Waits `seconds` after everything added so far.
    Sequence AppendInterval(float seconds) const;
    /// Calls `callback` when the sequence reaches the end of everything added so far.
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float seconds, std::function<void()> callback) const;

    /// Runs `count` loops in all (-1: forever), each from the beginning.
    Sequence SetLoops(int count) const;
    Sequence SetDelay(float seconds) const;
    /// The parts rest while their targets are out of reach (TweenHandle::SetRestOutOfReach).
    Sequence SetRestOutOfReach(bool rest = true) const {
        handle_.SetRestOutOfReach(rest);
        return *this;
    }
    /// Called once after the last loop's last part.
    Sequence OnComplete(std::function<void()> callback) const;

    /// Seconds of one loop (without the start delay).
    float Duration() const;
    void Pause() const { handle_.Pause(); }
    void Play() const { handle_.Play(); }
    void Kill(bool complete = false) const { handle_.Kill(complete); }
    bool IsPlaying() const { return handle_.IsPlaying(); }
    bool IsActive() const { return handle_.IsActive(); }

    TweenHandle Handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    explicit Sequence(TweenHandle h) : handle_(h) {}
    TweenHandle handle_;
};

}  // namespace engine
