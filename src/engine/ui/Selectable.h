#pragma once
// The common part of buttons and sliders: whether taps reach them, and the looks of their target
// graphic while normal, pressed and disabled (a colour tint laid over the graphic, or sprites
// swapped on an Image; the graphic's own colour and sprite are left as the game set them).
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Behaviour, public PointerHandler {
    ENGINE_TYPE(Selectable);

public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class State { Normal, Pressed, Disabled };

    /// `interactable`, enabled on an active object, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    State CurrentState() const;
    /// Shows the look of the current state on the target graphic.
    void ApplyLook();

    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    bool interactable = true;
    /// The graphic that shows the looks; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
