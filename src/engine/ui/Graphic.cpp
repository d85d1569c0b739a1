/*
 * Works out a graphic's colour and touchability on request from its own fields and the components
 * around its game object; nothing is cached here.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

Color Graphic::RenderColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

bool Graphic::TakesTouches() const {
    return raycastTarget && IsActiveAndEnabled() && canvas() && CanvasGroup::BlocksRaycastsAt(gameObject());
}

// Adding no triangles keeps a bare element invisible, and nulling the texture leaves the caller no
// stale pointer.
void Graphic::BuildGeometry(std::vector<UiVertex>&, const Texture2D*& texture) const { texture = nullptr; }

// Asks for the rectangle at wake-up and discards the result.
void Graphic::Awake() { RectTransform::Of(gameObject()); }

ENGINE_REGISTER_COMPONENT(Graphic, "Graphic") {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
