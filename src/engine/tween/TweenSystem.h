#pragma once
// The engine module that runs every tween and sequence once a frame, after Update, routines and
// delayed calls, in scaled game time. Game code goes through Tween, Sequence and TweenHandle;
// the system is reached as Runtime::Get<TweenSystem>().
#include <array>
#include <memory>
#include <vector>

#include "engine/Module.h"
#include "engine/Reach.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
class Transform;

class TweenSystem final : public Module {
public:
    TweenSystem();
    /// The current runtime's tween system, made on first use.
    static TweenSystem& Instance();
    /// The current runtime's tween system if one has been made.
    static TweenSystem* TryInstance();

    void AfterRoutines(float dt) override;

    /// Tweens and sequences still alive, not counting the tweens inside sequences.
    int ActiveCount() const;
    /// Tweens and sequences the last frame moved on (the sleeping ones are left out).
    int WalkedLastFrame() const { return walked_; }

    // Used by Tween, Sequence and TweenHandle -----------------------------------------------------
    TweenHandle Create(bool sequence);
    /// The record of a live tween or sequence; null once it has ended.
    detail::TweenRecord* Find(TweenHandle h);
    /// The sequence a tween plays in, or the record itself.
    const detail::TweenRecord& Root(const detail::TweenRecord& r) const;
    bool IsAlive(const detail::TweenRecord& r) const;
    void Kill(detail::TweenRecord& r, bool complete);
    /// Places a tween into a sequence at `at`; false (and a log line) when it cannot go there.
    bool Place(TweenHandle sequence, TweenHandle tween, double at);
    bool PlaceCallback(TweenHandle sequence, std::function<void()> callback, double at);
    /// Writes what a resting tween (or the parts of a resting sequence) holds back.
    void Settle(detail::TweenRecord& r);

private:
    void AdvanceTween(detail::TweenRecord& r, double dt);
    void AdvanceSequence(detail::TweenRecord& r, double dt);
    /// Runs the sequence's parts up to `to` seconds into the loop; false once it died.
    bool RunParts(detail::TweenRecord& r, double to);
    void Rewind(detail::TweenRecord& r);
    /// Puts a tween at `t` seconds on its own clock; false when its target is gone. With
    /// `mayRest`, a tween that rests out of reach keeps the value instead of writing it.
    bool Goto(detail::TweenRecord& r, double t, bool mayRest = false);
    /// The tween's value `t` seconds into its own clock (past the delay, start read).
    static Vector3 ValueAt(const detail::TweenRecord& r, double t);
    // Sleeping: an endless motion whose target rests out of reach costs nothing in the frames
    // between its looks at the reach (one frame in eight): it is left out of the walk, and its
    // clock is caught up frame by frame, with the same sums, when it looks again or a handle
    // reaches it.
    bool MaySleep(const detail::TweenRecord& r) const;
    /// Whether the sequence's running parts all rest; `until`: when it next has anything to do.
    bool Quiet(const detail::TweenRecord& r, double& until) const;
    /// Moves a sleeping record's clock on over the frames after its `foldedTo` up to `to`.
    void Fold(detail::TweenRecord& r, uint64_t to);
    void Wake(uint32_t slot);
    void InsertRoot(std::vector<uint32_t>& roots, uint32_t slot) const;
    void ReadStart(detail::TweenRecord& r, Object& target);
    static Vector3 ReadTransform(detail::TweenProperty property, Transform& t);
    void Apply(detail::TweenRecord& r, Object& target, Vector3 v);
    void Finish(detail::TweenRecord& r);
    void Sweep();
    void Free(uint32_t slot);

    // Records never move, so a callback that makes new tweens leaves the ones in use in place.
    std::vector<std::unique_ptr<detail::TweenRecord>> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;  // standalone tweens and sequences, in the order they were made
    std::vector<uint32_t> keep_;
    // Sleeping roots by the frame (of eight) on which they look at the reach again.
    std::array<std::vector<uint32_t>, 8> asleep_;
    std::vector<uint32_t> woken_;  // woken during the walk: walked again from the next frame
    std::array<float, 8> steps_{};  // the time steps of the last eight frames
    bool walking_ = false;
    int walked_ = 0;
    // Where the main camera sees and the moving colliders touch, taken once a frame.
    Reach reach_;
    uint64_t frame_ = 0;
};

}  // namespace engine
