#pragma once
// The sign on a rewarded-video button: the video icon while the device is online, a spinning
// wait sign while it is not. The connection is looked at whenever the icon is shown.
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

class VideoIcon : public engine::Behaviour {
    ENGINE_TYPE(VideoIcon);

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Set in the scene.
    engine::Ref<engine::Image> image;
    const engine::Sprite* videoIcon = nullptr;
    const engine::Sprite* loadingIcon = nullptr;
    bool clockwise = true;

    engine::TweenHandle rotateTween;
};
