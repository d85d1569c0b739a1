#pragma once
// A looping mover for obstacles that spin or slide. It moves only while the run is under way:
// on the menu, while paused and after a finish the obstacle stands still.
//   Rotation:  a full turn about `rotateAxis` every `duration` seconds.
//   PingPong:  slides its local x between range.x and range.y, `duration` seconds each way,
//              starting from whichever end it stands at (between the ends it stays still).
//   Translate: slides its local x from where it stands by (range.y - range.x) and back,
//              `duration` seconds each way.
// Far down the road, out of sight and touch, the motion keeps its time without moving anything,
// so a long level costs no more a frame than the part of it around the rider.
#include <optional>

#include "engine/Engine.h"
#include "engine/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "player/MovementType.h"

namespace Tessaly {

class Movement : public engine::Behaviour {
    ENGINE_TYPE(Movement);

public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the template.
    MovementType movementType = MovementType::Rotation;
    engine::Ref<engine::Transform> pivot;
    engine::Vector3 rotateAxis = engine::Vector3::up();
    engine::Vector2 range;
    float duration = 1;
    /// Keeps moving in every state (a saw blade idling on the menu); otherwise it moves only
    /// while a run is being played.
    bool idle = false;

    engine::Sequence _mSequence;
    engine::TweenHandle _mTween;

private:
    std::optional<bool> _mPlaying;  // the run's state as last seen: under way or not
    bool _mStateSeen = false;       // no change of the play state since it was last read
    void Slide(engine::Transform& target, float first, float second);
};

}  // namespace Tessaly
