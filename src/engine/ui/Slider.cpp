/*
 * Funnels value changes from setters and fingers through Set, which clamps, stores, moves the fill
 * and handle, and then raises the event if asked. A touch is first turned into a fraction of the
 * track and then into a value of the range. Awake brings the stored value into range without
 * raising the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // Ordering the limits first lets a range run backwards, with minValue above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a backward range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value is unchanged, since the limits may have moved and with them the
    // fraction. It comes before the event, so listeners find the slider already showing the new
    // value.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the horizontal anchors follow the value; the vertical ones stay as laid out.
        fill->SetAnchors({0, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

void Slider::SetFromScreenPoint(Vector2 p) {
    if (!IsInteractable()) return;
    // The track is the area the handle (or the fill) moves in.
    RectTransform* track = nullptr;
    if (handleRect) track = handleRect->ParentRect();
    if (!track && fillRect) track = fillRect->ParentRect();
    if (!track) track = &RectTransform::Of(gameObject());
    const Rect r = track->Rect();
    if (r.width <= 0) return;
    const Vector3 local = track->transform().InverseTransformPoint({p.x, p.y, 0});
    // A track scaled to nothing has no usable inverse, and a non-finite position must not reach
    // the value.
    if (!std::isfinite(local.x)) return;
    // Subtracting r.x measures from the left edge whatever the pivot: on a centred track 200 wide,
    // local 50 gives 150 / 200 = 0.75, which is 7.5 in a range of 0 to 10.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromScreenPoint(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromScreenPoint(e.position); }

void Slider::Awake() {
    Selectable::Awake();
    value_ = ClampValue(value_);
    UpdateVisuals();
}

ENGINE_REGISTER_COMPONENT(Slider, "Slider") {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
