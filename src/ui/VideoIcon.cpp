/*
 * Picks the icon's picture by the connection each time it is enabled, and offline also starts an
 * endless spin that OnDisable has to stop.
 */
#include "ui/VideoIcon.h"

#include "engine/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(VideoIcon, "VideoIcon") {
    type.Field("image", &VideoIcon::image)
        .Field("videoIcon", &VideoIcon::videoIcon)
        .Field("loadingIcon", &VideoIcon::loadingIcon)
        .Field("clockwise", &VideoIcon::clockwise);
}

void VideoIcon::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void VideoIcon::OnEnable() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        if (image) image->sprite = videoIcon;
        // OnDisable kills the spin without turning the icon back, so an angle left from it is
        // cleared here.
        transform().SetLocalEulerAngles({0, 0, 0});
        return;
    }
    if (image) image->sprite = loadingIcon;
    // Half a turn a second, evenly, for as long as the sign is shown.
    rotateTween = engine::Tween::LocalRotate(transform(), {0, 0, clockwise ? -180.0f : 180.0f}, 1.0f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Incremental);
}

// The spin has no last loop, so it runs until it is killed here.
void VideoIcon::OnDisable() { rotateTween.Kill(); }
