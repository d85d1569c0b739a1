/*
 * Turns the object every frame and swings its CanvasGroup's alpha between 0 and 1; without a group
 * it only turns.
 */
#include "ui/UISunbrust.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REGISTER_COMPONENT(UISunbrust, "UISunbrust") {
    type.Field("rotateSpeed", &UISunbrust::rotateSpeed).Field("fadeSpeed", &UISunbrust::fadeSpeed);
}

void UISunbrust::Start() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void UISunbrust::Update() {
    const float dt = engine::Time::deltaTime();
    transform().Rotate(engine::Vector3{0, 0, rotateSpeed * dt}, engine::Space::Self);
    if (!canvasGroup) return;
    // Clamping makes the alpha land exactly on 0 or 1, where dir turns round.
    canvasGroup->alpha = std::clamp(canvasGroup->alpha + fadeSpeed * dir * dt, 0.0f, 1.0f);
    if (canvasGroup->alpha <= 0)
        dir = 1;
    else if (canvasGroup->alpha >= 1)
        dir = -1;
}
