/*
 * Each question is answered by walking from the object up to the root and combining the enabled
 * groups met on the way. Nothing is cached, so a changed group or a new parent counts from the
 * next call, at a cost that grows with depth.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject& go) {
    float a = 1;
    // Each opacity is clamped before it is multiplied: 1.5 above 0.5 gives 0.5, not 0.75.
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->Enabled()) a *= Mathf::Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
