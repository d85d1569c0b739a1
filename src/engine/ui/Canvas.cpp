/*
 * Works out how many screen pixels one canvas unit takes and writes the matching scale, size and
 * position onto the canvas object. Enabling a canvas registers it with the UiSystem and, for a
 * root canvas, places it at once; later placements recompute everything from the current screen
 * size. Only values that differ are written, so repeating the placement on an unchanged screen
 * touches nothing.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Blends the two ratios by their logarithms, so doubling one and halving the other cancel out. For
// a 2160 x 960 screen, a 1080 x 1920 reference and match 0.5, the logs are 1 and -1, their middle
// is 0 and the factor is 1; a plain average of 2 and 0.5 would give 1.25.
float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // Sizes of zero or less give 1, which keeps them out of the logarithms and out of the division
    // by the factor in UpdatePlacement.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = match < 0 ? 0 : (match > 1 ? 1 : match);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1;
    if (scaleMode == ScaleMode::Expand) {
        // On 1536 x 2048 with the default reference the width gives about 1.42 and the height
        // about 1.07; the smaller one wins and the canvas becomes 1440 x 1920 units.
        const float w = ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                       referenceResolution, 0);
        const float h = ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                       referenceResolution, 1);
        return w < h ? w : h;
    }
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                          referenceResolution, matchWidthOrHeight);
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

namespace {
// Compares bits rather than values: a NaN equals an identical NaN, so it isn't written again on
// every pass, while 0 and -0 count as different.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool Same(Vector2 a, Vector2 b) { return Same(Vector3{a.x, a.y, 0}, Vector3{b.x, b.y, 0}); }
}  // namespace

// Runs before every layout pass: what is already in place is left alone, so that nothing under
// the canvas counts as moved when the screen stays as it was.
void Canvas::UpdatePlacement() {
    const float s = ScaleFactor();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    RectTransform& rt = rectTransform();
    Transform& t = transform();
    if (!Same(t.LocalScale(), {s, s, 1})) t.SetLocalScale({s, s, 1});
    const Quaternion upright = Quaternion{}.Normalized();
    const Quaternion q = t.LocalRotation();
    if (!Same({q.x, q.y, q.z}, {upright.x, upright.y, upright.z}) || !SameBits(q.w, upright.w))
        t.SetLocalRotation({});
    if (!Same(rt.Pivot(), {0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});
    // The size is in canvas units but the position below is in screen pixels, since an object's
    // own scale doesn't apply to its position. At 1440 x 2560 with the width matched, the factor
    // is 1.333, the size 1080 x 1920 and the centre (720, 1280).
    if (!Same(rt.SizeDelta(), {screen.x / s, screen.y / s})) rt.SetSizeDelta({screen.x / s, screen.y / s});
    if (!Same(t.LocalPosition(), {screen.x * 0.5f, screen.y * 0.5f, 0})) t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

Canvas* Canvas::Of(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

// The walk starts at the parent, so the canvas never counts itself.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (auto* above = t->gameObject().GetComponent<Canvas>(); above && above->Enabled()) return false;
    return true;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    // The interface modules exist as soon as there is something to lay out or touch.
    Runtime::Current().Get<EventSystem>();
}

void Canvas::OnEnable() {
    Runtime::Current().Get<UiSystem>().AddCanvas(*this);
    // A nested canvas keeps the place its parent's layout gives it.
    if (IsRootCanvas()) UpdatePlacement();
}

void Canvas::OnDisable() {
    // Find is used rather than Get so that disabling a canvas doesn't make a UiSystem just to
    // leave it.
    if (auto* ui = Runtime::Current().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

ENGINE_REGISTER_COMPONENT(Canvas, "Canvas") {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

}  // namespace engine
