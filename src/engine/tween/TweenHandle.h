#pragma once
// A value that names one tween or sequence. Keep it in a field and use it to pause, resume or
// stop the motion later; once the tween has ended (completed, killed, or its target destroyed)
// the handle reads inactive and every operation on it does nothing:
//
//   characterTween.Kill();
//   characterTween = engine::Tween::LocalMoveY(*characterHolder, h + n, 0.35f).SetEase(engine::Ease::OutBack);
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenHandle {
public:
    /// Names no tween: inactive.
    TweenHandle() = default;

    // Set-up, chainable. Set a tween up before adding it to a sequence.
    /// The easing curve (out-quad unless set). Ignored by sequences, whose time runs evenly.
    TweenHandle SetEase(Ease ease) const;
    /// Runs `count` loops in all (-1: forever). Sequences loop by restarting.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Waits this many seconds of game time before the start value is read and the motion begins.
    TweenHandle SetDelay(float seconds) const;
    /// The end value given to the factory is a change added to the start value.
    TweenHandle SetRelative(bool relative = true) const;
    /// Called once after the last loop ends; not called when the tween is killed or its target dies.
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// For the endless motions of level objects: while the target lies out of sight (past the
    /// fog's end, or the main camera's far plane, with room for the object's own size) and out of
    /// touch of every moving collider, the tween keeps its time but does not write the target,
    /// so a level's far obstacles cost no transform, collider or grid work. The target takes the
    /// exact value of that moment as soon as it comes within reach, and when the tween is paused
    /// or killed; the ends of a loop and of a sequence's parts are always written.
    TweenHandle SetRestOutOfReach(bool rest = true) const;

    // Control. A tween inside a sequence is controlled through its sequence.
    /// Holds the tween where it is; Play continues from there.
    void Pause() const;
    void Play() const;
    /// Stops the tween where it is, without completion; with `complete` it first jumps to the end
    /// (of the current loop, for endless loops) and fires its completion.
    void Kill(bool complete = false) const;
    /// Alive and not paused.
    bool IsPlaying() const;
    /// Alive: not yet completed or killed, and its targets still exist.
    bool IsActive() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
