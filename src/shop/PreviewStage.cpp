#include "shop/PreviewStage.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(PreviewStage, "PreviewStage") {
    type.Field("spinSpeed", &PreviewStage::spinSpeed).Field("spinner", &PreviewStage::spinner);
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
    transform().SetPosition(camera->transform().Position());
    transform().SetRotation(camera->transform().Rotation());
}
