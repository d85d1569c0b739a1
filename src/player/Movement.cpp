/*
 * Builds one endless tween when the obstacle starts, then only pauses or resumes it. A watched
 * flag is cleared whenever the run's state may have changed, so most frames of Update end at its
 * first test.
 */
#include "player/Movement.h"

#include "engine/tween/Tween.h"
#include "player/PlayState.h"

ENGINE_REGISTER_COMPONENT(Tessaly::Movement, "Movement") {
    type.Field("movementType", &Tessaly::Movement::movementType)
        .Field("pivot", &Tessaly::Movement::pivot)
        .Field("rotateAxis", &Tessaly::Movement::rotateAxis)
        .Field("range", &Tessaly::Movement::range)
        .Field("duration", &Tessaly::Movement::duration)
        .Field("idle", &Tessaly::Movement::idle);
}

namespace Tessaly {

void Movement::Start() {
    // The watcher list keeps this flag's address, which is why OnDestroy must take it out again.
    PlayState::Watch(_mStateSeen);
    if (!pivot) pivot = &transform();
    engine::Transform& target = *pivot;
    float x = target.LocalPosition().x;
    switch (movementType) {
        case MovementType::Rotation:
            // Half a turn in half of `duration`, each loop adding to the last: with duration 2,
            // 180 degrees a second.
            _mTween = engine::Tween::LocalRotate(target, rotateAxis * 180.0f, duration * 0.5f)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Incremental)
                          .SetRestOutOfReach();
            break;
        case MovementType::PingPong:
            if (x == range.x)
                Slide(target, range.y, range.x);
            else if (x == range.y)
                Slide(target, range.x, range.y);
            break;
        case MovementType::Translate:
            // With range (1, 4) and x at 2 it slides to 5 and back to 2.
            Slide(target, x + (range.y - range.x), x);
            break;
    }
}

void Movement::Update() {
    if (_mStateSeen) return;
    _mStateSeen = true;
    // `_mPlaying` starts empty and so equals neither value: the first pass always goes on and
    // pauses a tween built on the menu.
    const bool playing = idle || PlayState::Is(GameState::Playing);
    // Only a change of the run's state has anything to start or stop.
    if (playing == _mPlaying) return;
    _mPlaying = playing;
    // Start fills at most one of the two; the other is skipped as inactive.
    for (engine::TweenHandle motion : {_mSequence.Handle(), _mTween}) {
        if (!motion.IsActive()) continue;
        if (playing && !motion.IsPlaying())
            motion.Play();
        else if (!playing && motion.IsPlaying())
            motion.Pause();
    }
}

void Movement::OnDestroy() {
    PlayState::Unwatch(_mStateSeen);
    _mSequence.Kill();
    _mTween.Kill();
}

void Movement::Slide(engine::Transform& target, float first, float second) {
    _mSequence = engine::Sequence::Create()
                     .Append(engine::Tween::LocalMoveX(target, first, duration))
                     .Append(engine::Tween::LocalMoveX(target, second, duration))
                     .SetLoops(-1)
                     .SetRestOutOfReach();
}

}  // namespace Tessaly
