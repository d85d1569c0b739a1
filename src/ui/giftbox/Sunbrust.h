#pragma once
// The rays that turn behind the gift boxes: an even spin, one full turn per `duration` seconds.
#include "engine/Engine.h"
#include "engine/tween/TweenHandle.h"

namespace Tessaly::GiftBox {

class Sunbrust : public engine::Behaviour {
    ENGINE_TYPE(Sunbrust);

public:
    void Start() override;
    void OnDestroy() override;

    float duration = 1;  // seconds per full turn
    engine::TweenHandle _mTween;
};

}  // namespace Tessaly::GiftBox
