#pragma once
// What the tween system keeps of one tween or sequence (engine-internal; game code holds handles).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

constexpr uint32_t kNoTween = UINT32_MAX;

/// The value a tween changes. Single axes and floats use x; two-component values x and y.
enum class TweenProperty : uint8_t {
    Position,
    LocalPosition,
    LocalX,
    LocalY,
    LocalZ,
    Scale,
    LocalEuler,
    Euler,
    Custom
};

/// One part of a sequence: a tween (slot) or a callback, placed at a time in the sequence.
struct SequenceItem {
    double at = 0;
    uint32_t slot = kNoTween;
    std::function<void()> callback;
    bool done = false;  // reached in the current loop
};

struct TweenRecord {
    uint64_t id = 0;  // 0 while the slot is free
    bool isSequence = false;
    uint32_t parent = kNoTween;  // the sequence this tween plays in
    bool paused = false;
    bool killed = false;
    bool started = false;  // start value read (tweens) or first update run (sequences)

    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    bool restsOutOfReach = false;  // set on the tween or on the sequence it plays in

    // A tween: its own clock runs from its first update and includes the delay.
    Ref<Object> target;
    TweenProperty property = TweenProperty::Custom;
    Ease ease = Ease::OutQuad;
    float duration = 0;
    bool relative = false;
    Vector3 end{};
    Vector3 from{};
    Vector3 change{};
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    // What a float or 2-vector tween was given, kept here so that get and set above only point
    // at them (a wrapper holding them would not fit in place and would allocate).
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector2()> getVector2;
    std::function<void(Vector2)> setVector2;
    double elapsed = 0;
    // Out of sight and out of touch (see TweenHandle::SetRestOutOfReach) the target is not
    // written; the time it stands at is kept, and its value written as soon as anything may see it.
    bool resting = false;
    double restingAt = 0;
    // A standalone motion resting through and through (see TweenSystem) sleeps outside the walk
    // of every frame; its clock holds the frames up to `foldedTo`.
    bool asleep = false;
    uint64_t foldedTo = 0;

    // A sequence: `elapsed` is the time into the current loop, after the delay.
    std::vector<SequenceItem> items;  // ordered by time
    double length = 0;
    double lastAppendAt = 0;
    double delayElapsed = 0;
    int completedLoops = 0;

    /// Seconds a tween takes inside a sequence: its delay and all its loops.
    double Span() const { return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops); }
};

}  // namespace engine::detail
