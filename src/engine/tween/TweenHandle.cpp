/*
 * Turns calls on a handle into changes to the record it names. Each call looks the record up again
 * by slot and id, so a handle whose tween has ended finds nothing and the call has no effect.
 * Set-up calls write fields that the system reads on later updates, while pausing and killing act
 * on a standalone tween or a whole sequence, never on a single part.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using detail::kNoTween;
using detail::TweenRecord;

namespace {

// `system` may come back null, but then so does the record, so callers need to test only the
// record. Find also wakes a sleeping motion, so its clock is current here.
TweenRecord* Record(TweenHandle h, TweenSystem*& system) {
    system = TweenSystem::TryInstance();
    return system ? system->Find(h) : nullptr;
}
TweenRecord* Record(TweenHandle h) {
    TweenSystem* system;
    return Record(h, system);
}

// Timing set-up of a tween that already sits in a sequence would leave the sequence's own timing
// wrong, so it is refused.
TweenRecord* TimingSetup(TweenHandle h, const char* what) {
    TweenRecord* r = Record(h);
    // Place has already counted the tween's span into the sequence's length: giving a 0.5 second
    // part two loops now would need 1 second where 0.5 was counted.
    if (r && r->parent != kNoTween) {
        Debug::LogWarning(std::string("tween: ") + what + " must be set before the tween joins a sequence");
        return nullptr;
    }
    return r;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* r = Record(*this)) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    TweenRecord* r = TimingSetup(*this, "loops");
    if (!r) return *this;
    if (r->isSequence && type != LoopType::Restart) {
        Debug::LogWarning("tween: a sequence loops by restarting");
        type = LoopType::Restart;
    }
    // Any negative count means forever and 0 plays once, so -5 is stored as -1.
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenRecord* r = TimingSetup(*this, "a delay");
    // The tween's clock includes the delay, so changing it after the start would shift the motion.
    if (r && !r->started) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    TweenRecord* r = Record(*this);
    // ReadStart uses this flag once. From a start of 3 with an end of 5, a relative tween stops at
    // 8, otherwise at 5.
    if (r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Record(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetRestOutOfReach(bool rest) const {
    // Goto reads this from the root, so for a part the sequence's own setting decides.
    if (TweenRecord* r = Record(*this)) r->restsOutOfReach = rest;
    return *this;
}

void TweenHandle::Pause() const {
    TweenSystem* system;
    if (TweenRecord* r = Record(*this, system); r && r->parent == kNoTween) {
        // A paused motion is skipped by the walk, so a value held back while resting has to be
        // written now.
        system->Settle(*r);
        r->paused = true;
    }
}

void TweenHandle::Play() const {
    if (TweenRecord* r = Record(*this); r && r->parent == kNoTween) r->paused = false;
}

void TweenHandle::Kill(bool complete) const {
    TweenSystem* system;
    // This marks the record as ended; Sweep frees the slot later. With `complete`, callbacks run
    // inside this call.
    if (TweenRecord* r = Record(*this, system); r && r->parent == kNoTween) system->Kill(*r, complete);
}

bool TweenHandle::IsPlaying() const {
    TweenSystem* system;
    TweenRecord* r = Record(*this, system);
    // The pause is read from the root, since a part moves only when its sequence does. IsAlive
    // also catches a target destroyed before the next sweep.
    return r && system->IsAlive(*r) && !system->Root(*r).paused;
}

bool TweenHandle::IsActive() const {
    TweenSystem* system;
    TweenRecord* r = Record(*this, system);
    return r && system->IsAlive(*r);
}

}  // namespace engine
