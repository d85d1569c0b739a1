#include "ui/giftbox/Sunbrust.h"

#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(Tessaly::GiftBox::Sunbrust, "Sunbrust") {
    type.Field("duration", &Tessaly::GiftBox::Sunbrust::duration);
}

namespace Tessaly::GiftBox {

// Half a turn per loop, each loop going on from where the last one stopped.
void Sunbrust::Start() {
    _mTween = engine::Tween::LocalRotate(transform(), engine::Vector3(0, 0, -180), duration * 0.5f)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Incremental);
}

void Sunbrust::OnDestroy() { _mTween.Kill(); }

}  // namespace Tessaly::GiftBox
