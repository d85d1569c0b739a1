/*
 * Turns its object about a local axis, scaled by frame time so the frame rate doesn't matter.
 */
#include "ui/UIRotate.h"

#include "engine/Time.h"

ENGINE_REGISTER_COMPONENT(UIRotate, "UIRotate") {
    type.Field("rotateAxis", &UIRotate::rotateAxis).Field("speed", &UIRotate::speed);
}

void UIRotate::Update() { transform().Rotate(rotateAxis * (speed * engine::Time::deltaTime()), engine::Space::Self); }
