#pragma once
// The follow camera: it rides along under the rider, circles it after a win, and returns to its
// recorded pose between levels (undoing the orbit and the rises of the finish rows).
#include "engine/Engine.h"

class CameraController : public engine::Behaviour {
    ENGINE_TYPE(CameraController);

public:
    void Start() override;
    void LateUpdate() override;
    void Reset();

    // Set in the scene.
    engine::Ref<engine::Transform> followTarget;
    float rotateSpeed = 20;

    engine::Vector3 originalPosition;
    engine::Vector3 originalRotation;
};
