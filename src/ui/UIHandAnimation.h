#pragma once
// The pointing hand of the main menu: sweeps left and right to show the player how to steer.
#include "engine/Engine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

class UIHandAnimation : public engine::Behaviour {
    ENGINE_TYPE(UIHandAnimation);

public:
    void OnEnable() override;
    void OnDisable() override;

    // Set in the scene.
    float moveRange = 160;
    float moveTime = 2;

    engine::Sequence mySequence;
    engine::Ref<engine::RectTransform> rectTransform;
};
