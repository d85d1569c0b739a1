/*
 * Builds a timeline through a handle: each call looks the record up again and, if the system or
 * the record is gone, does nothing and still returns the sequence for chaining. The record's
 * length is where the next append goes, and lastAppendAt is where a join goes.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() { return Sequence(TweenSystem::Instance().Create(true)); }

Sequence Sequence::Append(TweenHandle tween) const {
    TweenSystem* system = TweenSystem::TryInstance();
    if (detail::TweenRecord* s = system ? system->Find(handle_) : nullptr) {
        // Copied before placing, so it remains the start of this tween even if the length grows.
        // In a sequence of 2 s the tween starts at 2, and a following Join() starts there too. A
        // refused tween leaves the join point alone.
        const double at = s->length;
        if (system->Place(handle_, tween, at)) s->lastAppendAt = at;
    }
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    TweenSystem* system = TweenSystem::TryInstance();
    if (detail::TweenRecord* s = system ? system->Find(handle_) : nullptr)
        system->Place(handle_, tween, s->lastAppendAt);
    return *this;
}

// Leaves lastAppendAt alone, so a later Join() still pairs with the last append.
Sequence Sequence::Insert(float seconds, TweenHandle tween) const {
    if (TweenSystem* system = TweenSystem::TryInstance()) system->Place(handle_, tween, seconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenSystem* system = TweenSystem::TryInstance();
    // Ignored once the sequence has started, and for zero or negative times.
    if (detail::TweenRecord* s = system ? system->Find(handle_) : nullptr; s && !s->started && seconds > 0) {
        // The gap counts as the last append: after 2 s, an interval of 1 s puts a Join() at 2 and
        // the next Append() at 3.
        s->lastAppendAt = s->length;
        s->length += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    TweenSystem* system = TweenSystem::TryInstance();
    if (detail::TweenRecord* s = system ? system->Find(handle_) : nullptr) {
        const double at = s->length;
        // A Join() after this starts at the moment of the callback, not with the tween before it.
        if (system->PlaceCallback(handle_, std::move(callback), at)) s->lastAppendAt = at;
    }
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
    if (TweenSystem* system = TweenSystem::TryInstance()) system->PlaceCallback(handle_, std::move(callback), seconds);
    return *this;
}

Sequence Sequence::SetLoops(int count) const {
    handle_.SetLoops(count);
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    handle_.SetDelay(seconds);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
    handle_.OnComplete(std::move(callback));
    return *this;
}

// Gives 0 for a sequence that no longer exists as well as for an empty one.
float Sequence::Duration() const {
    TweenSystem* system = TweenSystem::TryInstance();
    detail::TweenRecord* s = system ? system->Find(handle_) : nullptr;
    return s ? static_cast<float>(s->length) : 0.0f;
}

}  // namespace engine
