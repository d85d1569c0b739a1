#pragma once
// A decoration that keeps turning about an axis of its own.
#include "engine/Engine.h"
#include "engine/Vector3.h"

class UIRotate : public engine::Behaviour {
    ENGINE_TYPE(UIRotate);

public:
    void Update() override;

    // Set in the scene.
    engine::Vector3 rotateAxis{0, 1, 0};
    float speed = 30;  // degrees per second
};
