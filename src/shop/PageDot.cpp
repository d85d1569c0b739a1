/*
 * Compares the dot's place among its siblings with the paged view's current panel every late frame
 * and picks the matching sprite, so no page change has to be announced to it.
 */
#include "shop/PageDot.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"

ENGINE_REGISTER_COMPONENT(PageDot, "PageDot") {
    type.Field("onSprite", &PageDot::onSprite).Field("offSprite", &PageDot::offSprite);
}

void PageDot::LateUpdate() {
    auto* image = gameObject().GetComponent<engine::Image>();
    const engine::Transform* row = transform().Parent();
    if (!image || !row) return;
    const auto* view = row->gameObject().GetComponentInParent<engine::ScrollSnap>();
    if (!view) return;
    image->sprite = transform().GetSiblingIndex() == view->CurrentPanel() ? onSprite : offSprite;
}
