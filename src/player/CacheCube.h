#pragma once
// One cube of the rider's stack: its scene object and the local height it rests at (or is being
// tweened toward).
#include "engine/Engine.h"
#include "engine/tween/TweenHandle.h"

class CacheCube {
public:
    CacheCube(engine::Transform& cube, float lastPosition) : transform(&cube), targetPosition(lastPosition) {}

    engine::Ref<engine::Transform> transform;
    float targetPosition = 0;
    // The cube's running height tween: a new drop replaces it, so two drops never fight over
    // the cube and the later one always decides where it rests.
    engine::TweenHandle tween;
};
