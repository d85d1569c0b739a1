/*
 * Keeps the camera's starting local pose and circles the follow target once the run is won. Start
 * records the pose, LateUpdate alters it only while the win holds, and Reset writes it back and
 * snaps the parent rig, so Start has to run before Reset.
 */
#include "player/CameraController.h"

#include "engine/Time.h"
#include "player/CameraRig.h"
#include "player/PlayState.h"

ENGINE_REGISTER_COMPONENT(CameraController, "CameraController") {
    type.Field("followTarget", &CameraController::followTarget).Field("rotateSpeed", &CameraController::rotateSpeed);
}

void CameraController::Start() {
    originalPosition = transform().LocalPosition();
    originalRotation = transform().LocalEulerAngles();
}

void CameraController::LateUpdate() {
    // The win is read again each frame, so the orbit ends by itself when the state leaves Finish.
    if (!PlayState::IsWon() || !followTarget) return;
    transform().RotateAround(followTarget->Position(), engine::Vector3::up(), rotateSpeed * engine::Time::deltaTime());
}

void CameraController::Reset() {
    transform().SetLocalPosition(originalPosition);
    transform().SetLocalEulerAngles(originalRotation);
    // The rig the camera hangs from goes straight to the new level's stack rather than easing down.
    if (engine::Transform* parent = transform().Parent())
        if (auto* rig = parent->GetComponent<CameraRig>()) rig->Snap();
}
