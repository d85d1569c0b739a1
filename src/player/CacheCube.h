#pragma once
// One cube of the rider's stack: its scene object and the local height it rests at (or is being
// tweened toward).
#include "engine/Engine.h"

class CacheCube {
public:
    CacheCube(engine::Transform& cube, float lastPosition) : transform(&cube), targetPosition(lastPosition) {}

    engine::Ref<engine::Transform> transform;
    float targetPosition = 0;
};
