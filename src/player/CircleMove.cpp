/*
 * Moves the object round its pivot by advancing an angle in radians each frame, then turns it
 * along the circle.
 */
#include "player/CircleMove.h"

#include <cmath>

#include "engine/Time.h"

ENGINE_REGISTER_COMPONENT(CircleMove, "CircleMove") {
    type.Field("radius", &CircleMove::radius)
        .Field("turnSpeed", &CircleMove::turnSpeed)
        .Field("moveDirection", &CircleMove::moveDirection);
}

void CircleMove::Update() {
    _mAngle += turnSpeed * moveDirection * engine::Time::deltaTime();
    moveVector = {std::cos(_mAngle) * radius + _mPivot.x, _mPivot.y, std::sin(_mAngle) * radius + _mPivot.z};
    engine::Vector3 facing = engine::Vector3::Cross(transform().Position() - _mPivot, engine::Vector3::up());
    // Straight above or on the pivot the cross product is zero and gives no direction, so the old
    // rotation stays.
    if (facing.SqrMagnitude() > 1e-10f) transform().SetRotation(engine::Quaternion::LookRotation(facing.Normalized()));
    transform().SetPosition(moveVector);
}
