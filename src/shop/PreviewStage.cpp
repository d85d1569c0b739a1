/*
 * Puts the stage on the main camera each late frame, then fits the turntable into the screen
 * opening and spins it. The fit writes the turntable's position and scale and the spin its
 * rotation, so neither undoes the other.
 */
#include "shop/PreviewStage.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(PreviewStage, "PreviewStage") {
    type.Field("spinSpeed", &PreviewStage::spinSpeed)
        .Field("spinner", &PreviewStage::spinner)
        .Field("windowTop", &PreviewStage::windowTop)
        .Field("windowBottom", &PreviewStage::windowBottom)
        .Field("distance", &PreviewStage::distance)
        .Field("contentHeight", &PreviewStage::contentHeight);
}

void PreviewStage::Start() { FollowCamera(); }

void PreviewStage::LateUpdate() {
    FollowCamera();
    if (spinner) {
        const engine::Quaternion turn = engine::Quaternion::Euler({0, spinSpeed * engine::Time::deltaTime(), 0});
        spinner->SetLocalRotation(spinner->LocalRotation() * turn);
    }
}

void PreviewStage::FollowCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The stage moves first: if the turntable hangs under it, moving it later would carry the
    // turntable out of the opening.
    transform().SetPosition(camera->transform().Position());
    transform().SetRotation(camera->transform().Rotation());
    if (!spinner || !windowTop || !windowBottom) return;

    // Screen pixels of the opening (world units under the canvas are screen pixels).
    engine::Vector3 top[4], bottom[4];
    windowTop->GetWorldCorners(top);
    windowBottom->GetWorldCorners(bottom);
    const float upper = top[0].y, lower = bottom[1].y;
    // With no gap between the bars the turntable keeps its last place and scale instead of getting
    // a zero or negative scale.
    if (upper <= lower) return;
    const float centreX = (bottom[0].x + bottom[2].x) * 0.5f;
    spinner->SetPosition(camera->ScreenToWorldPoint({centreX, (upper + lower) * 0.5f, distance}));
    // The opening's height in world units at the turntable's distance decides its scale.
    const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
    const float halfView = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180) * distance;
    // With a 60 degree field of view and distance 5.5, halfView is about 3.18; an opening of 1200
    // out of 1920 pixels is then about 3.97 units high, for a scale of about 1.65.
    const float opening = 2 * halfView * (upper - lower) / screenHeight;
    const float scale = opening / contentHeight;
    spinner->SetLocalScale({scale, scale, scale});
}
