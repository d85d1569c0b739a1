#pragma once
// Copies another object's local position every frame.
#include "engine/Engine.h"

class FollowTarget : public engine::Behaviour {
    ENGINE_TYPE(FollowTarget);

public:
    void Update() override;

    engine::Ref<engine::Transform> target;
};
