/*
 * Moves its own transform along the waypoint list one frame at a time. StartMove aims at waypoint
 * 1 and estimates the running time; each Update then runs a straight or circular step, and a step
 * that returns true advances the target index. Once the index passes the end of the list, the
 * finish event fires. While isMoving is set the index must be at least 1, because the waypoint
 * before the target decides the kind of leg.
 */
#include "player/WaypointMove.h"

#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "player/PlayState.h"
#include "ui/UIController.h"

ENGINE_REGISTER_COMPONENT(Norvik::WaypointMove, "WaypointMove") {
    type.Field("moveSpeed", &Norvik::WaypointMove::moveSpeed).Field("turnSpeed", &Norvik::WaypointMove::turnSpeed);
}

namespace Norvik {

void WaypointMove::Start() {
    // Both speeds are overwritten here, whatever values they held before Start.
    moveSpeed = DEFAULT_SPEED;
    turnSpeed = 205.1754f;
}

void WaypointMove::Update() {
    if (!PlayState::Is(GameState::Playing) || !isMoving) return;
    if (_mTargetIndex >= static_cast<int>(waypoints.size())) {
        // Cleared before the event fires, so a listener that calls StartMove again is not undone.
        // A path of zero or one waypoint ends here on its first Update.
        isMoving = false;
        onFinish.Invoke();
        return;
    }
    engine::Transform* previous = waypoints[_mTargetIndex - 1].get();
    bool inTurn = previous && previous->ChildCount() > 0;
    isTargeted = inTurn ? MoveCircle() : MoveForward();
    if (isTargeted) AfterTargetReached();
    ShowProgress();
}

void WaypointMove::Reset() {
    _mTotalTime = 0;
    _mStartTime = 0;
    _mTargetIndex = 0;
    _mDirection = 1;
    _mTotalTurnedAngle = 0;
    transform().SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
}

void WaypointMove::SpeedUp() {
    if (moveSpeed == DEFAULT_SPEED) moveSpeed = 20.0f;
}

void WaypointMove::StartMove() {
    isTargeted = false;
    _mTargetIndex = 1;
    // The last leg runs onto the bonus road, whose length the progress bar does not count.
    if (waypoints.size() >= 3) {
        // Four waypoints 30 apart count two legs: 60 units at speed 15 give an estimate of 4
        // seconds. The test adds 2 to i because subtracting from the unsigned size could wrap.
        float sum = 0;
        for (size_t i = 0; i + 2 < waypoints.size(); ++i)
            if (waypoints[i] && waypoints[i + 1])
                sum += engine::Vector3::Distance(waypoints[i]->Position(), waypoints[i + 1]->Position());
        _mTotalTime = sum / moveSpeed;
    }
    _mStartTime = engine::Time::time();
    isMoving = true;
}

bool WaypointMove::MoveForward() {
    engine::Transform* target = waypoints[_mTargetIndex].get();
    if (!target) return false;
    float dt = engine::Time::deltaTime();
    _mMoveDelta = dt * moveSpeed;
    engine::Vector3 goal = target->Position();
    // At speed 15 and a 0.02 s frame the step is 0.3, so a distance of 0.25 snaps. At speed 0 the
    // step is 0 and no distance is below it, which is how Stop holds the rider on a straight leg.
    _mDistance = engine::Vector3::Distance(transform().Position(), goal);
    // Strictly closer than one step: snap onto the waypoint so that no leg ends a little short.
    if (_mDistance < _mMoveDelta) {
        transform().SetPosition(goal);
        return true;
    }
    transform().SetPosition(engine::Vector3::MoveTowards(transform().Position(), goal, moveSpeed * dt));
    return false;
}

bool WaypointMove::MoveCircle() {
    _mMoveDelta = turnSpeed * engine::Time::deltaTime();
    // The last step of a turn takes only what is left of the 90 degrees, so every corner is exact.
    if (_mMoveDelta + _mTotalTurnedAngle > 90.0f) {
        transform().RotateAround(_mPivot, engine::Vector3::up(), (90.0f - _mTotalTurnedAngle) * _mDirection);
        return true;
    }
    transform().RotateAround(_mPivot, engine::Vector3::up(), _mMoveDelta * _mDirection);
    _mTotalTurnedAngle += _mMoveDelta;
    return false;
}

void WaypointMove::UpdateTarget(engine::Vector3 position) {
    if (waypoints.empty() || !waypoints.back()) return;
    // MoveForward reads the target's position every frame, so this takes effect even on a last leg
    // already under way.
    waypoints.back()->SetPosition(position);
}

void WaypointMove::AfterTargetReached() {
    _mTotalTurnedAngle = 0;
    if (engine::Transform* next = waypoints[_mTargetIndex].get()) {
        if (next->ChildCount() == 0) {
            engine::Vector3 toNext = next->Position() - transform().Position();
            if (toNext.SqrMagnitude() > 1e-8f) transform().LookAt(next->Position());
        } else {
            // The index still names the waypoint just reached. Its pivot and side are stored now
            // because, after the increment below, the next Update sees this waypoint as the
            // previous one and calls MoveCircle.
            engine::Transform* pivot = next->GetChild(0);
            _mPivot = pivot->Position();
            _mDirection = pivot->LocalPosition().x < 0 ? -1 : 1;
        }
    }
    ++_mTargetIndex;
}

void WaypointMove::ShowProgress() const {
    UIController* ui = UIController::Instance();
    // Without a time estimate (a path of fewer than three waypoints) there is nothing to show.
    if (!ui || !ui->completePercent || _mTotalTime <= 0) return;
    // Progress is elapsed time against the estimate, not distance: 3 seconds into an estimated 4
    // gives 0.75.
    ui->completePercent->SetValue((engine::Time::time() - _mStartTime) / _mTotalTime);
}

}  // namespace Norvik
