#pragma once
// A slider: a value between a minimum and a maximum, whole numbers if asked, shown by a fill
// rectangle that spans from the left to the value and a handle that sits at it. Pressing or
// dragging on it sets the value from the finger (when interactable); a change of value raises
// onValueChanged with the new value.
#include "engine/Ref.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
    ENGINE_TYPE(Slider);

public:
    float Value() const { return value_; }
    /// Clamps (and rounds, with whole numbers) and raises onValueChanged if the value changed.
    void SetValue(float v);
    /// The same without the event (the game showing a stored setting).
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    /// The value a setter would store for v: clamped into the range, rounded with whole numbers
    /// (halves to the even neighbour).
    float ClampValue(float v) const;

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionEvent<float> onValueChanged;

    void Awake() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromScreenPoint(Vector2 p);
    float value_ = 0;
};

}  // namespace engine
