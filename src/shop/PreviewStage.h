#pragma once
// Holds the shop's 3D preview in front of the play scene's camera: the stage (the preview points
// and a backdrop that hides the level behind them) keeps the camera's place and turn, so the
// preview shows through the open part of the shop screen between the top bar and the tabs. It
// copies the camera's pose rather than hanging under it, because a child of the camera would move
// into the play scene and outlive the shop. The turntable is put in the middle of that opening
// and scaled to its height, whatever the screen's shape.
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

class PreviewStage : public engine::Behaviour {
    ENGINE_TYPE(PreviewStage);

public:
    // Puts the stage at the main camera and the turntable in the opening (nothing happens
    // without a camera).
    void FollowCamera();

    void Start() override;
    void LateUpdate() override;

    // Degrees a second that the turntable turns about its up axis, to show every side.
    float spinSpeed = 30;
    engine::Ref<engine::Transform> spinner;
    // The opening runs from the bottom of windowTop down to the top of windowBottom.
    engine::Ref<engine::RectTransform> windowTop;
    engine::Ref<engine::RectTransform> windowBottom;
    // How far in front of the camera the turntable stands, and the height of world it shows
    // across a full opening (a character is about two units tall).
    float distance = 5.5f;
    float contentHeight = 2.4f;
};
