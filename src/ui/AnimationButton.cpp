/*
 * Puts a shrink and a regrow of 0.1 seconds each between a tap and the base button's click
 * handling.
 */
#include "ui/AnimationButton.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(AnimationButton, "AnimationButton") { type.Base<engine::Button>(); }

void AnimationButton::OnPointerClick(const engine::PointerEventData& e) {
    if (!IsInteractable()) return;
    engine::Graphic* graphic = targetGraphic ? targetGraphic.get() : GetComponent<engine::Graphic>();
    engine::Transform& bouncing = graphic ? graphic->transform() : transform();
    // The callback runs after this call has returned, so it tests a Ref: a button destroyed during
    // the bounce reports nothing.
    engine::Ref<AnimationButton> self(this);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(bouncing, 0.85f, 0.1f))
        .Append(engine::Tween::Scale(bouncing, 1.0f, 0.1f))
        .OnComplete([self, e] {
            if (self) self->engine::Button::OnPointerClick(e);
        });
}
