#pragma once
// Holds the shop's 3D preview in front of the play scene's camera: the stage (the preview points
// and a backdrop that hides the level behind them) keeps the camera's place and turn, so the
// preview shows through the open upper part of the shop screen. It copies the camera's pose rather
// than hanging under it, because a child of the camera would move into the play scene and outlive
// the shop.
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

class PreviewStage : public engine::Behaviour {
    ENGINE_TYPE(PreviewStage);

public:
    // Puts the stage at the main camera now (nothing happens without one).
    void FollowCamera();

    void Start() override;
    void LateUpdate() override;

    // Degrees a second that the preview point turns about its up axis, to show every side.
    float spinSpeed = 30;
    engine::Ref<engine::Transform> spinner;
};
