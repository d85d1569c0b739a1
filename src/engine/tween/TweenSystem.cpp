#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenProperty;
using detail::TweenRecord;

namespace {
// Ids run on across runtimes, so a handle kept from an earlier run never names a new tween.
uint64_t g_nextId = 1;

bool IsRotation(TweenProperty p) { return p == TweenProperty::LocalEuler || p == TweenProperty::Euler; }

// The frame (of eight) on which a root looks at the reach: its parts look with it.
size_t LookBucket(uint64_t rootId) { return static_cast<size_t>((0 - rootId) & 7u); }
}  // namespace

// Records for a busy screen are made up front and handed out lowest slot first, as new ones
// would be, so that tweens started in play allocate nothing.
TweenSystem::TweenSystem() {
    constexpr uint32_t kMadeAhead = 128;
    records_.reserve(256);
    free_.reserve(256);
    roots_.reserve(256);
    keep_.reserve(256);
    woken_.reserve(256);
    for (auto& bucket : asleep_) bucket.reserve(256);
    for (uint32_t i = 0; i < kMadeAhead; ++i) {
        records_.push_back(std::make_unique<TweenRecord>());
        records_.back()->items.reserve(8);
    }
    for (uint32_t i = kMadeAhead; i-- > 0;) free_.push_back(i);
}

TweenSystem& TweenSystem::Instance() { return Runtime::Current().Get<TweenSystem>(); }

TweenSystem* TweenSystem::TryInstance() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->Find<TweenSystem>() : nullptr;
}

// Records ---------------------------------------------------------------------------------------

TweenHandle TweenSystem::Create(bool sequence) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<TweenRecord>());
        // A record made as a tween may hold a sequence later: it gets a sequence's room now, as
        // the ones made ahead did.
        records_.back()->items.reserve(8);
        // Room for every record, so that sweeping the dead ones never allocates.
        free_.reserve(records_.size());
        keep_.reserve(records_.size());
        woken_.reserve(records_.size());
        for (auto& bucket : asleep_) bucket.reserve(records_.size());
    }
    TweenRecord& r = *records_[slot];
    r.id = g_nextId++;
    r.isSequence = sequence;
    roots_.push_back(slot);
    return TweenHandle(slot, r.id);
}

TweenRecord* TweenSystem::Find(TweenHandle h) {
    if (h.id_ == 0 || h.slot_ >= records_.size()) return nullptr;
    TweenRecord& r = *records_[h.slot_];
    if (r.id != h.id_) return nullptr;
    // A handle sees the motion as it stands now: a sleeping one catches up first.
    const uint32_t root = r.parent == kNoTween ? h.slot_ : r.parent;
    if (records_[root]->asleep) Wake(root);
    return !r.killed ? &r : nullptr;
}

const TweenRecord& TweenSystem::Root(const TweenRecord& r) const {
    return r.parent == kNoTween ? r : *records_[r.parent];
}

bool TweenSystem::IsAlive(const TweenRecord& r) const {
    const TweenRecord& root = Root(r);
    if (root.killed) return false;
    if (!root.isSequence) return static_cast<bool>(root.target);
    for (const SequenceItem& item : root.items)
        if (item.slot != kNoTween && !records_[item.slot]->target) return false;
    return true;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    auto count = [&](const std::vector<uint32_t>& slots) {
        for (uint32_t slot : slots) {
            const TweenRecord& r = *records_[slot];
            if (r.id != 0 && r.parent == kNoTween && IsAlive(r)) ++n;
        }
    };
    count(roots_);
    count(woken_);
    for (const auto& bucket : asleep_) count(bucket);
    return n;
}

// Every frame -----------------------------------------------------------------------------------

void TweenSystem::AfterRoutines(float dt) {
    ++frame_;
    steps_[frame_ & 7u] = dt;
    reach_.See();
    // The sleepers whose frame this is catch up to the last frame and are walked in this one,
    // where they look at the reach.
    auto& looking = asleep_[frame_ & 7u];
    for (uint32_t slot : looking) {
        TweenRecord& r = *records_[slot];
        r.asleep = false;
        Fold(r, frame_ - 1);
        InsertRoot(roots_, slot);
    }
    looking.clear();
    // Tweens made by callbacks during this pass wait for the next frame.
    walking_ = true;
    walked_ = 0;
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = *records_[roots_[i]];
        if (r.id == 0 || r.killed || r.paused || r.parent != kNoTween) continue;
        ++walked_;
        if (r.isSequence)
            AdvanceSequence(r, dt);
        else
            AdvanceTween(r, dt);
    }
    walking_ = false;
    Sweep();
}

void TweenSystem::AdvanceTween(TweenRecord& r, double dt) {
    r.elapsed += dt;
    const bool finite = r.loops >= 0;
    const double total = r.Span();
    const bool ends = finite && r.elapsed >= total;
    if (!Goto(r, finite ? std::min(r.elapsed, total) : r.elapsed, !ends)) {
        r.killed = true;
        return;
    }
    if (ends) Finish(r);
}

void TweenSystem::AdvanceSequence(TweenRecord& r, double dt) {
    if (!IsAlive(r)) {
        r.killed = true;
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        dt = r.delayElapsed - r.delay;
    }
    r.started = true;
    // Time past the end of a loop runs on into the next one, so one long frame ends where many
    // short ones would.
    for (;;) {
        const double end = r.elapsed + dt;
        const bool loopEnds = end >= r.length;
        if (!RunParts(r, loopEnds ? r.length : end)) return;
        if (!loopEnds) {
            r.elapsed = end;
            return;
        }
        ++r.completedLoops;
        if (r.loops >= 0 && r.completedLoops >= r.loops) {
            Finish(r);
            return;
        }
        dt = end - r.length;
        r.elapsed = 0;
        Rewind(r);
        if (r.length <= 0) return;  // an empty endless sequence runs once a frame
    }
}

bool TweenSystem::RunParts(TweenRecord& r, double to) {
    // In time order, so a part that reads its start value sees what the parts before it left.
    for (size_t i = 0; i < r.items.size(); ++i) {
        SequenceItem& item = r.items[i];
        if (item.at > to) break;
        if (item.done) continue;
        if (item.slot == kNoTween) {
            item.done = true;
            if (item.callback) item.callback();
        } else {
            TweenRecord& c = *records_[item.slot];
            const double span = c.Span();
            const double local = std::min(to - item.at, span);
            // A part's end is always written: the next part reads its start from it.
            if (!Goto(c, local, local < span)) {
                r.killed = true;
                return false;
            }
            if (local >= span) {
                item.done = true;
                if (c.onComplete) c.onComplete();
            }
        }
        if (r.killed) return false;
    }
    return true;
}

void TweenSystem::Rewind(TweenRecord& r) {
    // Latest first, so that where several parts move the same value the first part's start wins.
    for (size_t i = r.items.size(); i-- > 0;) {
        SequenceItem& item = r.items[i];
        item.done = false;
        if (item.slot == kNoTween) continue;
        TweenRecord& c = *records_[item.slot];
        if (c.started) Goto(c, c.delay);
    }
}

bool TweenSystem::Goto(TweenRecord& r, double t, bool mayRest) {
    Object* target = r.target.get();
    if (!target) return false;
    if (t < r.delay) return true;
    if (!r.started) {
        ReadStart(r, *target);
        r.started = true;
    }
    if (mayRest && r.property != TweenProperty::Custom && Root(r).restsOutOfReach) {
        // Reach is looked at again every few frames (each motion on a frame of its own, a
        // sequence's parts with it): the reach's margin is far more than anything travels meanwhile.
        const bool look = LookBucket(Root(r).id) == (frame_ & 7u);
        if (look ? reach_.Out(static_cast<const Transform&>(*target)) : r.resting) {
            r.resting = true;
            r.restingAt = t;
            return true;
        }
    }
    r.resting = false;
    Apply(r, *target, ValueAt(r, t));
    return true;
}

Vector3 TweenSystem::ValueAt(const TweenRecord& r, double t) {
    const double e = t - r.delay;
    double loop = 0, p = 1;
    if (r.duration > 0) {
        loop = std::floor(e / r.duration);
        p = e / r.duration - loop;
        if (r.loops >= 0 && loop >= r.loops) {
            loop = r.loops - 1;
            p = 1;
        }
    } else if (r.loops > 0) {
        loop = r.loops - 1;  // no time to spend: straight to the end of the last loop
    }
    const bool backward = r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    double k = Evaluate(r.ease, static_cast<float>(backward ? 1 - p : p));
    if (r.loopType == LoopType::Incremental) k += loop;
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
        double value = static_cast<double>(r.from[i]) + static_cast<double>(r.change[i]) * k;
        // A spin that goes on for hours keeps its precision.
        if (IsRotation(r.property)) value = std::fmod(value, 360.0);
        v[i] = static_cast<float>(value);
    }
    return v;
}

void TweenSystem::Settle(TweenRecord& r) {
    auto settle = [this](TweenRecord& t) {
        if (!t.resting) return;
        t.resting = false;
        if (Object* target = t.target.get()) Apply(t, *target, ValueAt(t, t.restingAt));
    };
    settle(r);
    for (const SequenceItem& item : r.items)
        if (item.slot != kNoTween) settle(*records_[item.slot]);
}

void TweenSystem::ReadStart(TweenRecord& r, Object& target) {
    Vector3 from;
    if (r.property == TweenProperty::Custom) {
        // Its target may be any object (an interface rectangle, say): only the getter reads it.
        from = r.get();
    } else {
        from = ReadTransform(r.property, static_cast<Transform&>(target));
    }
    r.from = from;
    r.change = r.relative ? r.end : r.end - from;
}

Vector3 TweenSystem::ReadTransform(TweenProperty property, Transform& t) {
    Vector3 from;
    switch (property) {
        case TweenProperty::Position:
            from = t.Position();
            break;
        case TweenProperty::LocalPosition:
            from = t.LocalPosition();
            break;
        case TweenProperty::LocalX:
            from = {t.LocalPosition().x, 0, 0};
            break;
        case TweenProperty::LocalY:
            from = {t.LocalPosition().y, 0, 0};
            break;
        case TweenProperty::LocalZ:
            from = {t.LocalPosition().z, 0, 0};
            break;
        case TweenProperty::Scale:
            from = t.LocalScale();
            break;
        case TweenProperty::LocalEuler:
            from = t.LocalEulerAngles();
            break;
        case TweenProperty::Euler:
            from = t.EulerAngles();
            break;
        case TweenProperty::Custom:
            break;
    }
    return from;
}

void TweenSystem::Apply(TweenRecord& r, Object& target, Vector3 v) {
    if (r.property == TweenProperty::Custom) {
        r.set(v);
        return;
    }
    auto& t = static_cast<Transform&>(target);  // every other property belongs to a transform
    auto setAxis = [&t](int axis, float value) {
        Vector3 p = t.LocalPosition();
        p[axis] = value;
        t.SetLocalPosition(p);
    };
    switch (r.property) {
        case TweenProperty::Position:
            t.SetPosition(v);
            break;
        case TweenProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TweenProperty::LocalX:
            setAxis(0, v.x);
            break;
        case TweenProperty::LocalY:
            setAxis(1, v.x);
            break;
        case TweenProperty::LocalZ:
            setAxis(2, v.x);
            break;
        case TweenProperty::Scale:
            t.SetLocalScale(v);
            break;
        case TweenProperty::LocalEuler:
            t.SetLocalEulerAngles(v);
            break;
        case TweenProperty::Euler:
            t.SetEulerAngles(v);
            break;
        case TweenProperty::Custom:
            break;
    }
}

void TweenSystem::Finish(TweenRecord& r) {
    r.killed = true;  // ended before its completion runs: the callback sees it inactive
    if (r.onComplete) r.onComplete();
}

// Operations ------------------------------------------------------------------------------------

void TweenSystem::Kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    if (!complete || !IsAlive(r)) {
        Settle(r);  // stops where it is, as the player would have seen it
        r.killed = true;
        return;
    }
    if (r.isSequence) {
        r.delayElapsed = r.delay;
        r.started = true;
        if (!RunParts(r, r.length)) return;
    } else {
        double end = r.Span();
        if (r.loops < 0 && r.duration > 0) {
            const double e = std::max(0.0, r.elapsed - r.delay);
            end = r.delay + r.duration * (std::floor(e / r.duration) + 1);
        }
        if (!Goto(r, end)) {
            r.killed = true;
            return;
        }
    }
    Finish(r);
}

bool TweenSystem::Place(TweenHandle sequence, TweenHandle tween, double at) {
    TweenRecord* s = Find(sequence);
    TweenRecord* c = Find(tween);
    if (!s || !c) return false;
    if (s->started) {
        Debug::LogError("tween: a sequence takes no new parts once it has started");
        return false;
    }
    if (c->isSequence || c->parent != kNoTween || c->started || c->elapsed > 0) {
        Debug::LogError("tween: only a tween that has not started and is in no sequence can join a sequence");
        return false;
    }
    if (c->loops < 0) {
        Debug::LogWarning("tween: a tween inside a sequence cannot loop forever; it plays once");
        c->loops = 1;
    }
    c->parent = sequence.slot_;
    SequenceItem item;
    item.at = std::max(0.0, at);
    item.slot = tween.slot_;
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), item.at,
                                [](double t, const SequenceItem& i) { return t < i.at; });
    s->items.insert(pos, std::move(item));
    s->length = std::max(s->length, std::max(0.0, at) + c->Span());
    return true;
}

bool TweenSystem::PlaceCallback(TweenHandle sequence, std::function<void()> callback, double at) {
    TweenRecord* s = Find(sequence);
    if (!s) return false;
    if (s->started) {
        Debug::LogError("tween: a sequence takes no new parts once it has started");
        return false;
    }
    SequenceItem item;
    item.at = std::max(0.0, at);
    item.callback = std::move(callback);
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), item.at,
                                [](double t, const SequenceItem& i) { return t < i.at; });
    s->items.insert(pos, std::move(item));
    s->length = std::max(s->length, std::max(0.0, at));
    return true;
}

// Sweeping --------------------------------------------------------------------------------------

void TweenSystem::Sweep() {
    keep_.clear();
    for (uint32_t slot : roots_) {
        TweenRecord& r = *records_[slot];
        if (r.id == 0 || r.parent != kNoTween) continue;  // freed already, or now inside a sequence
        if (r.killed || !IsAlive(r)) {
            Free(slot);
        } else if (MaySleep(r)) {
            r.asleep = true;
            r.foldedTo = frame_;
            asleep_[LookBucket(r.id)].push_back(slot);
        } else {
            keep_.push_back(slot);
        }
    }
    for (uint32_t slot : woken_) InsertRoot(keep_, slot);
    woken_.clear();
    roots_.swap(keep_);
}

// Sleeping --------------------------------------------------------------------------------------

bool TweenSystem::MaySleep(const TweenRecord& r) const {
    if (r.paused || !r.restsOutOfReach || r.loops >= 0) return false;
    if (!r.isSequence) return r.resting;
    // Whatever a sequence calls must be called on its own frame, so only a silent one sleeps.
    if (!r.started || r.delayElapsed < r.delay || r.onComplete) return false;
    for (const SequenceItem& item : r.items)
        if (item.slot == kNoTween || records_[item.slot]->onComplete) return false;
    double until;
    return Quiet(r, until);
}

bool TweenSystem::Quiet(const TweenRecord& r, double& until) const {
    // As RunParts goes through the parts: a part not reached yet starts when it is reached, a
    // running one rests until its end.
    until = r.length;
    bool resting = false;
    for (const SequenceItem& item : r.items) {
        if (item.done) continue;
        if (item.slot == kNoTween) return false;
        if (item.at > r.elapsed) {
            until = std::min(until, item.at);
            break;
        }
        const TweenRecord& c = *records_[item.slot];
        if (!c.resting) return false;
        resting = true;
        until = std::min(until, item.at + c.Span());
    }
    return resting;
}

void TweenSystem::Fold(TweenRecord& r, uint64_t to) {
    if (!r.isSequence) {
        // What AdvanceTween does for a resting endless tween, frame by frame.
        for (uint64_t f = r.foldedTo + 1; f <= to; ++f) r.restingAt = r.elapsed += steps_[f & 7u];
    } else {
        double until = 0;
        bool quiet = Quiet(r, until);
        for (uint64_t f = r.foldedTo + 1; f <= to && !r.killed; ++f) {
            const double dt = steps_[f & 7u];
            const double end = r.elapsed + dt;
            if (quiet && end < until) {
                // What RunParts does for parts that rest in the middle of their way.
                r.elapsed = end;
                for (const SequenceItem& item : r.items)
                    if (!item.done && item.at <= end) records_[item.slot]->restingAt = end - item.at;
                continue;
            }
            AdvanceSequence(r, dt);  // a part ends or starts, or the loop turns
            quiet = Quiet(r, until);
        }
    }
    r.foldedTo = to;
}

void TweenSystem::Wake(uint32_t slot) {
    TweenRecord& r = *records_[slot];
    r.asleep = false;
    std::erase(asleep_[LookBucket(r.id)], slot);
    Fold(r, frame_);
    // The walk in progress goes on over the list it started with.
    if (walking_)
        woken_.push_back(slot);
    else
        InsertRoot(roots_, slot);
}

void TweenSystem::InsertRoot(std::vector<uint32_t>& roots, uint32_t slot) const {
    // Roots stay in the order they were made (by id), as motions that write the same value would
    // otherwise take turns differently.
    const uint64_t id = records_[slot]->id;
    auto at = std::upper_bound(roots.begin(), roots.end(), id,
                               [this](uint64_t v, uint32_t s) { return v < records_[s]->id; });
    roots.insert(at, slot);
}

void TweenSystem::Free(uint32_t slot) {
    TweenRecord& r = *records_[slot];
    for (const SequenceItem& item : r.items)
        if (item.slot != kNoTween) Free(item.slot);
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();  // keeps its room for the next sequence made in this slot
    r = TweenRecord{};
    r.items = std::move(items);
    free_.push_back(slot);
}

}  // namespace engine
