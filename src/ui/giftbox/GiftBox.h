#pragma once
// The prize screen after every sixth won level: a grid of closed boxes of which the player opens
// three, one at a time. Each opened box pays its prize at once (it is saved with the frame), then
// plays its opening, turns into the coin prize, sends a burst of coins into the HUD's coin icon
// and shows the new balance 1.5 s later. After the third box of the first deal a rewarded video
// can deal three more; then the screen can be closed.
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "ui/giftbox/GiftItem.h"
#include "ui/giftbox/PrizeInfo.h"

namespace Tessaly::GiftBox {

class GiftBox : public engine::Behaviour {
    ENGINE_TYPE(GiftBox);

public:
    static inline const std::string TEMPLATE = "Prefabs/GiftBox";
    static inline const std::string IDLE_ATLAS = "Animation/giftbox_idle";
    static inline const std::string OPEN_ATLAS = "Animation/giftbox_open";

    /// Copies the "GiftBox" template under parent (the HUD's dialog layer); null without it.
    static GiftBox* Create(engine::Transform* parent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Deals the boxes: new prizes, the boxes come in one by one, earlier prizes go.
    void Init();
    void CreatePrizeList();
    engine::Routine ShowGiftBoxAnimation(const engine::SpriteAtlas* idleAtlas, const engine::SpriteAtlas* openAtlas);
    void GiftBoxOpen(int index, const engine::SpriteAtlas* atlas);
    // Shows a prize paid at its opening in the balance of this screen, after a delay.
    engine::Routine CoinCollectComplete(int coin, float delay);
    void ShowCloseButton();
    void AgainButtonClick();
    void Close();

    // Set in the template.
    std::vector<int> randomCoin{50, 65, 75, 100};
    const engine::Sprite* coinSprite = nullptr;
    const engine::Template* prizePrefab = nullptr;  // its root carries a GiftItem
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::RectTransform> gridContent;
    engine::Ref<engine::RectTransform> clampedContent;
    engine::Ref<engine::RectTransform> againButton;
    engine::Ref<engine::RectTransform> closeButton;
    const engine::AudioClip* openClip = nullptr;

    // The state of the screen.
    std::vector<PrizeInfo> prizeList;
    engine::Ref<engine::RectTransform> popupCanvas;
    int openNumber = 0;
    engine::Sequence mSequenceBtn;
    std::optional<std::vector<engine::Ref<GiftItem>>> uiGiftBoxList;
    bool openAgain = false;
    bool isLoading = false;
    engine::Ref<engine::AudioSource> audioSource;
    int giftNumber = 0;
    // Prizes paid whose coins have not reached the balance shown yet.
    int unshownPrizes = 0;

private:
    void Reveal(int index);
    void CoinBurst(engine::Vector2 start);
    void ShowCoinBalance();
};

}  // namespace Tessaly::GiftBox
