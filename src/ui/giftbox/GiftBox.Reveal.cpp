// The gift box's reveal: an opened box gives way to its prize, a burst of coins flies from it
// into the HUD's coin icon, the prize is paid, and after the third box the way out appears.
#include "ui/giftbox/GiftBox.h"

#include "flow/ObjectPooler.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "ui/UIController.h"

namespace Tessaly::GiftBox {

namespace {
constexpr int kBurstCoins = 8;
constexpr float kBurstSpread = 150;
constexpr float kPayDelay = 1.5f;
}  // namespace

void GiftBox::Reveal(int index) {
    GiftItem* item = (*uiGiftBoxList)[static_cast<size_t>(index)].get();
    if (!item) return;
    const PrizeInfo prize = prizeList[static_cast<size_t>(index)];
    const engine::Vector2 boxPosition = engine::RectTransform::Of(item->gameObject()).AnchoredPosition();
    if (popupCanvas) {
        // The box's centre in the popup layer, counted from its bottom-left corner.
        const engine::Vector2 layer = popupCanvas->Size();
        CoinBurst({layer.x * 0.5f + boxPosition.x, layer.y * 0.5f + boxPosition.y});
    }
    item->gameObject().SetActive(false);
    if (prizePrefab && clampedContent) {
        engine::GameObject* shown = engine::Instantiate(*prizePrefab, &clampedContent->transform());
        engine::RectTransform::Of(*shown).SetAnchoredPosition(boxPosition);
        if (auto* revealed = shown->GetComponent<GiftItem>()) revealed->Clamped(prize);
    }
    StartCoroutine(CoinCollectComplete(prize.value, kPayDelay));
    if (openNumber < 3) return;

    float delay = 2;
    if (!openAgain) {
        if (againButton && !againButton->gameObject().ActiveSelf()) {
            againButton->gameObject().SetActive(true);
            engine::Transform& again = againButton->transform();
            again.SetLocalScale(engine::Vector3(1.1f, 1.1f, 0));
            mSequenceBtn = engine::Sequence::Create()
                               .Append(engine::Tween::Scale(again, 0.9f, 1.5f))
                               .Append(engine::Tween::Scale(again, 1.1f, 1.5f))
                               .SetLoops(-1);
        }
        delay = 3;
    }
    if (closeButton && !closeButton->gameObject().ActiveSelf()) Invoke(&GiftBox::ShowCloseButton, delay);
}

// Coins leave the box one after another, spread out, then fly into the HUD's coin icon; the
// first to arrive sounds the counter.
void GiftBox::CoinBurst(engine::Vector2 start) {
    auto* pooler = ObjectPooler::Instance();
    auto* ui = UIController::Instance();
    if (!pooler || !ui) return;
    engine::Transform& layer = popupCanvas->transform();
    // The coin icon's place is given in the popup layer's own units, from its bottom-left corner,
    // where the coins are placed too: the same on every screen size.
    const engine::Vector2 target = ui->CoinTargetPosition();
    for (int i = 0; i < kBurstCoins; ++i) {
        engine::RectTransform* coin = pooler->GetPopupCoin();
        if (!coin) return;
        coin->transform().SetParent(&layer, false);
        coin->SetAnchors({0, 0}, {0, 0});
        coin->SetAnchoredPosition(start);
        const engine::Vector2 spread = start + engine::Random::insideUnitCircle() * kBurstSpread;
        engine::Sequence::Create()
            .AppendInterval(static_cast<float>(i) * 0.1f)
            .Append(engine::Tween::AnchorPos(*coin, spread, 0.35f))
            .Append(engine::Tween::AnchorPos(*coin, target, 0.75f).SetEase(engine::Ease::OutQuad))
            .AppendCallback([sound = audioSource, go = engine::Ref<engine::GameObject>(coin->gameObject())] {
                if (sound && !sound->IsPlaying()) sound->Play();
                engine::Destroy(go.get());
            });
    }
}

}  // namespace Tessaly::GiftBox
