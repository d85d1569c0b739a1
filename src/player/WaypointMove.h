#pragma once
// Carries the rider through a level: straight legs at a constant speed from waypoint to
// waypoint, and exact quarter turns about a pivot where a waypoint has a child. It fills the
// level-progress bar while it runs and calls its finish callback once the last waypoint is
// reached. A turn waypoint's first child is the pivot; its local x says the side (below 0: left).
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"

namespace Norvik {

class WaypointMove : public engine::Behaviour {
    ENGINE_TYPE(WaypointMove);

public:
    static constexpr float DEFAULT_SPEED = 15.0f;

    engine::Event<>& OnFinish() { return onFinish; }
    void SetOnFinish(engine::Event<> callback) { onFinish = std::move(callback); }
    void SetWaypoints(std::vector<engine::Ref<engine::Transform>> path) { waypoints = std::move(path); }

    void Start() override;
    void Update() override;

    void Reset();
    void ResetSpeed() { moveSpeed = DEFAULT_SPEED; }
    /// Only the normal speed is raised: a stopped or already sped-up follower keeps its speed.
    void SpeedUp();
    /// Stops straight legs; a turn already begun still completes.
    void Stop() { moveSpeed = 0; }
    void StartMove();
    bool MoveForward();
    bool MoveCircle();
    /// Moves the last waypoint (the end of the bonus road) to `position`.
    void UpdateTarget(engine::Vector3 position);

    float moveSpeed = DEFAULT_SPEED;
    float turnSpeed = 205.1754f;
    float _mMoveDelta = 0;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    float _mDistance = 0;
    int _mTargetIndex = 0;
    int _mDirection = 1;
    engine::Vector3 _mPivot;
    float _mTotalTurnedAngle = 0;
    float _mTotalTime = 0;
    float _mStartTime = 0;
    bool isMoving = false;
    bool isTargeted = false;
    engine::Event<> onFinish;

private:
    void AfterTargetReached();
    void ShowProgress() const;
};

}  // namespace Norvik
