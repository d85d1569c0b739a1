#pragma once
// The magnet's pull on a loose cube or coin: once the rider's magnet detector touches it, it
// chases the rider at 30 units per second until it touches the rider itself.
#include "engine/Engine.h"

class CubeMove : public engine::Behaviour {
    ENGINE_TYPE(CubeMove);

public:
    static constexpr float speed = 30.0f;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void SetTarget(engine::Transform& newTarget);
    void Stop() { isMagnet = false; }

    engine::Ref<engine::Transform> target;
    bool isMagnet = false;
};
