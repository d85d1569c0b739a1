#include "ui/giftbox/GiftBox.h"

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "services/AdsManager.h"
#include "ui/Extension.h"
#include "ui/ScreenStack.h"
#include "ui/UIController.h"

ENGINE_REGISTER_COMPONENT(Tessaly::GiftBox::GiftBox, "GiftBox") {
    using Tessaly::GiftBox::GiftBox;
    type.Field("randomCoin", &GiftBox::randomCoin)
        .Field("coinSprite", &GiftBox::coinSprite)
        .Field("prizePrefab", &GiftBox::prizePrefab)
        .Field("coinText", &GiftBox::coinText)
        .Field("gridContent", &GiftBox::gridContent)
        .Field("clampedContent", &GiftBox::clampedContent)
        .Field("againButton", &GiftBox::againButton)
        .Field("closeButton", &GiftBox::closeButton)
        .Field("openClip", &GiftBox::openClip)
        .Method("AgainButtonClick", &GiftBox::AgainButtonClick)
        .Method("Close", &GiftBox::Close);
}

namespace Tessaly::GiftBox {

namespace {

void SetShown(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}

}  // namespace

GiftBox* GiftBox::Create(engine::Transform* parent) {
    const auto* prefab = engine::Resources::Load<engine::Template>(TEMPLATE);
    if (!prefab) {
        engine::Debug::LogError("gift box: no template \"" + TEMPLATE + "\"");
        return nullptr;
    }
    return engine::Instantiate<GiftBox>(*prefab, parent);
}

void GiftBox::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (auto* ui = UIController::Instance())
        if (engine::Transform* layer = ui->PopupCanvas())
            popupCanvas = layer->gameObject().GetComponent<engine::RectTransform>();
    openAgain = false;
    Init();
}

// Back leaves the gift box only the way its close button does, once that button is shown:
// before that every prize of the deal is still to be paid.
void GiftBox::OnEnable() {
    ScreenStack::Opened(*this, [self = engine::Ref<GiftBox>(this)] {
        if (self && self->closeButton && self->closeButton->gameObject().ActiveInHierarchy()) self->Close();
    });
}

// Closing destroys the screen; the HUD then shows the balance the prizes raised.
void GiftBox::OnDisable() {
    ScreenStack::Closed(*this);
    if (auto* ui = UIController::Instance()) ui->ShowCoin();
}

void GiftBox::Init() {
    // Without boxes nothing is dealt and the buttons stay as they are.
    if (!gridContent || gridContent->transform().ChildCount() == 0) return;
    engine::Transform& grid = gridContent->transform();
    giftNumber = grid.ChildCount();
    ShowCoinBalance();
    openNumber = 0;
    isLoading = true;
    // Made on the first deal only; a second deal writes the same slots again as its boxes come in.
    if (!uiGiftBoxList) uiGiftBoxList.emplace(static_cast<size_t>(giftNumber));
    SetShown(againButton, false);
    SetShown(closeButton, false);
    CreatePrizeList();
    const auto* idle = engine::Resources::Load<engine::SpriteAtlas>(IDLE_ATLAS);
    const auto* open = engine::Resources::Load<engine::SpriteAtlas>(OPEN_ATLAS);
    if (!idle || !open) engine::Debug::LogError("gift box: the box animations are missing; boxes open without them");
    // Hidden before the coroutine shows them one by one. Showing a box again also runs
    // GiftItem::OnEnable, which lets its button be tapped once more.
    for (engine::Transform* box : grid.Children()) box->gameObject().SetActive(false);
    StartCoroutine(ShowGiftBoxAnimation(idle, open));
    if (clampedContent)
        for (engine::Transform* prize : clampedContent->transform().Children()) engine::Destroy(prize->gameObject());
}

void GiftBox::CreatePrizeList() {
    // Prizes are drawn here, before any tap, and assign also drops the opened marks of the last
    // deal.
    prizeList.assign(static_cast<size_t>(giftNumber), PrizeInfo{});
    for (PrizeInfo& prize : prizeList) {
        prize.type = PrizeType::Coin;
        // An empty randomCoin gives prizes of 0 coins; otherwise each box draws on its own, so
        // amounts may repeat.
        prize.value =
            randomCoin.empty()
                ? 0
                : randomCoin[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomCoin.size())))];
        prize.sprite = coinSprite;
        prize.opened = false;
    }
}

// Nine boxes, for example, would start about 0.2 s apart from 0 to 1.6 s, and taps would count
// from 1.8 s on, when isLoading goes false.
engine::Routine GiftBox::ShowGiftBoxAnimation(const engine::SpriteAtlas* idleAtlas,
                                              const engine::SpriteAtlas* openAtlas) {
    for (int i = 0; gridContent && i < gridContent->transform().ChildCount(); ++i) {
        engine::Transform& box = *gridContent->transform().GetChild(i);
        // Has to come before Idle, as GiftItem's Play does nothing on an inactive box.
        box.gameObject().SetActive(true);
        box.SetLocalScale(engine::Vector3(0, 0, 0));
        engine::Tween::Scale(box, 1.0f, 0.25f);
        if (auto* item = box.gameObject().GetComponent<GiftItem>()) {
            if (idleAtlas) item->Idle(*idleAtlas, 24);
            item->SetClickAction([self = engine::Ref<GiftBox>(this), i, openAtlas] {
                if (self) self->GiftBoxOpen(i, openAtlas);
            });
            if (static_cast<size_t>(i) < uiGiftBoxList->size()) (*uiGiftBoxList)[static_cast<size_t>(i)] = item;
        }
        co_await engine::WaitForSeconds{0.2f};
    }
    isLoading = false;
}

void GiftBox::GiftBoxOpen(int index, const engine::SpriteAtlas* atlas) {
    if (openNumber > 2 || isLoading) return;
    if (index < 0 || static_cast<size_t>(index) >= prizeList.size() || prizeList[static_cast<size_t>(index)].opened)
        return;
    GiftItem* item = static_cast<size_t>(index) < uiGiftBoxList->size()
                         ? (*uiGiftBoxList)[static_cast<size_t>(index)].get()
                         : nullptr;
    if (!item) return;
    if (audioSource && openClip) audioSource->PlayOneShot(openClip);
    prizeList[static_cast<size_t>(index)].opened = true;
    auto reveal = [self = engine::Ref<GiftBox>(this), index] {
        if (self) self->Reveal(index);
    };
    if (atlas) item->Open(*atlas, 30, reveal);
    ++openNumber;
    if (auto* data = DatabaseLoader::CurrentPlayerData()) {
        // The prize is the player's as the box opens, saved at the end of this frame; the
        // animation, the coins and the balance shown on this screen only catch up with it.
        data->AddCoin(SafeInt(prizeList[static_cast<size_t>(index)].value));
        unshownPrizes += prizeList[static_cast<size_t>(index)].value;
        // The gift box of a level is offered only once, even if the screen is left early: the
        // level it was won on (one offered again at a later start), else the level played.
        const int due = data->GiftBoxDue();
        if (due > 0) {
            data->SetLastGiftBoxIndex(due);
            data->SetGiftBoxDue(0);
        } else if (auto* game = GameController::Instance()) {
            data->SetLastGiftBoxIndex(game->CurrentLevel());
        }
    }
    if (!atlas) reveal();
}

engine::Routine GiftBox::CoinCollectComplete(int coin, float delay) {
    co_await engine::WaitForSeconds{delay};
    unshownPrizes -= coin;
    ShowCoinBalance();
}

// A close call from an earlier deal finds a new one with fewer than two boxes open: it keeps
// the button hidden, so the player cannot leave before the new prizes are paid.
void GiftBox::ShowCloseButton() {
    if (openNumber > 1) SetShown(closeButton, true);
}

void GiftBox::AgainButtonClick() {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // The screen may be gone when the video ends, hence the Ref test. With openAgain set, Reveal
    // does not offer another video after the second deal.
    ads->ShowSkipRewardAds([self = engine::Ref<GiftBox>(this)](const std::string&, int) {
        if (!self) return;
        // The pulse loops without end, so it is stopped before Init hides the button it scales.
        self->mSequenceBtn.Kill();
        self->openAgain = true;
        self->Init();
    });
}

void GiftBox::Close() {
    mSequenceBtn.Kill();
    engine::Destroy(gameObject());
}

void GiftBox::ShowCoinBalance() {
    auto* data = DatabaseLoader::CurrentPlayerData();
    if (coinText && data) coinText->text = Extension::KiloFormat(data->Coin() - unshownPrizes);
}

}  // namespace Tessaly::GiftBox
