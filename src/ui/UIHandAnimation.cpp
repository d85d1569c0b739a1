/*
 * Slides a rect from side to side while the component is enabled, with an endless sequence that
 * OnDisable has to kill.
 */
#include "ui/UIHandAnimation.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(UIHandAnimation, "UIHandAnimation") {
    type.Field("moveRange", &UIHandAnimation::moveRange)
        .Field("moveTime", &UIHandAnimation::moveTime)
        .Field("rectTransform", &UIHandAnimation::rectTransform);
}

void UIHandAnimation::OnEnable() {
    if (!rectTransform) rectTransform = &engine::RectTransform::Of(gameObject());
    engine::RectTransform& r = *rectTransform;
    // Starting at the left end lets the rounds join without a jump: by default -160 to 160 and
    // back, 4 s in all.
    r.SetAnchoredPosition({-moveRange, 0});
    mySequence = engine::Sequence::Create()
                     .Append(engine::Tween::AnchorPosX(r, moveRange, moveTime))
                     .Append(engine::Tween::AnchorPosX(r, -moveRange, moveTime))
                     .SetLoops(-1);
}

void UIHandAnimation::OnDisable() {
    if (mySequence.IsPlaying()) mySequence.Kill();
}
