#pragma once
// Circles the world origin at a fixed radius, facing its way of travel (for moveDirection +1).
#include "engine/Engine.h"

class CircleMove : public engine::Behaviour {
    ENGINE_TYPE(CircleMove);

public:
    void Update() override;

    float _mAngle = 0;
    float radius = 5;
    float turnSpeed = 1;
    engine::Vector3 moveVector;
    int moveDirection = 1;
    engine::Vector3 _mPivot;
};
