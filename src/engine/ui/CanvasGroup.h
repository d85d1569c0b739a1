#pragma once
// An opacity group: fades everything under it, and can make it non-interactable or let touches
// pass through it. Groups nest: opacities multiply, and any group that says no wins.
#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"

namespace engine {

class CanvasGroup : public Behaviour {
    ENGINE_TYPE(CanvasGroup);

public:
    /// 0..1; values outside are clamped where they are used.
    float alpha = 1;
    /// Buttons and sliders under a non-interactable group ignore taps (they still block them).
    bool interactable = true;
    /// When false, elements under the group take no touches at all.
    bool blocksRaycasts = true;

    /// The product of the opacities of the enabled groups on the object and its ancestors.
    static float AlphaAt(const GameObject& go);
    static bool InteractableAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);
};

}  // namespace engine
