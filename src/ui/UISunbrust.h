#pragma once
// The rays behind a prize: they turn about the screen axis and fade out and in again.
#include "engine/Engine.h"

namespace engine {
class CanvasGroup;
}

class UISunbrust : public engine::Behaviour {
    ENGINE_TYPE(UISunbrust);

public:
    void Start() override;
    void Update() override;

    // Set in the scene.
    float rotateSpeed = -50;  // degrees per second about z
    float fadeSpeed = 0.3f;   // opacity per second

    engine::Ref<engine::CanvasGroup> canvasGroup;
    int dir = -1;
};
