#include "ui/UIController.h"

#include <cmath>
#include <string>

#include "core/Config.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "core/SceneName.h"
#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/ConfirmPopup.h"
#include "ui/DialogSetting.h"
#include "ui/Extension.h"
#include "ui/WorldLabel.h"
#include "ui/GameOver.h"
#include "ui/LevelUpgradeInfo.h"
#include "ui/SettingDialog.h"
#include "ui/UILevelGroup.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/rate/RateDialog.h"

using Tessaly::Pendlow::LevelUpgradeInfo;

ENGINE_REGISTER_COMPONENT(UIController, "UIController") {
    type.Field("coinTarget", &UIController::coinTarget)
        .Field("levelGroup", &UIController::levelGroup)
        .Field("currentLevelText", &UIController::currentLevelText)
        .Field("worldText", &UIController::worldText)
        .Field("popupCanvas", &UIController::popupCanvas)
        .Field("dialogCanvas", &UIController::dialogCanvas)
        .Field("gameOver", &UIController::gameOver)
        .Field("mainMenu", &UIController::mainMenu)
        .Field("saveNotice", &UIController::saveNotice)
        .Field("loadNotice", &UIController::loadNotice)
        .Field("playMenu", &UIController::playMenu)
        .Field("coinText", &UIController::coinText)
        .Field("runCoinText", &UIController::runCoinText)
        .Field("completePercent", &UIController::completePercent)
        .Field("notificationGroup", &UIController::notificationGroup)
        .Field("cubeLevel", &UIController::cubeLevel)
        .Field("cubeLvlPrice", &UIController::cubeLvlPrice)
        .Field("coinLevel", &UIController::coinLevel)
        .Field("coinLvlPrice", &UIController::coinLvlPrice)
        .Field("cubeUpdateBtn", &UIController::cubeUpdateBtn)
        .Field("coinUpdateBtn", &UIController::coinUpdateBtn)
        .Method("OpenShop", &UIController::OpenShop)
        .Method("ShowGiftPanel", &UIController::ShowGiftPanel)
        .Method("ShowSettingDialog", &UIController::ShowSettingDialog)
        .Method("UpgradeCubeBonus", &UIController::UpgradeCubeBonus)
        .Method("UpgradeCoinBonus", &UIController::UpgradeCoinBonus);
}

namespace {

Tessaly::Pendlow::PlayerData* Player() { return DatabaseLoader::CurrentPlayerData(); }

// The notice's text lies on a panel of its own, shown and hidden with it.
engine::GameObject& NoticePanel(engine::Text& text) {
    engine::Transform* panel = text.transform().Parent();
    return panel ? panel->gameObject() : text.gameObject();
}

void SetShown(const engine::Ref<engine::RectTransform>& r, bool shown) {
    if (r) r->gameObject().SetActive(shown);
}

}  // namespace

// The HUD's template has every panel on; those a waiting level hides are hidden before the
// scene's first frame is drawn, so the result panel never flashes up at start.
void UIController::Awake() {
    HideFinishPanel();
    SetShown(mainMenu, true);
    SetShown(playMenu, false);
}

void UIController::Start() {
    levelUpgradeInfo = engine::Resources::Load<LevelUpgradeInfo>("LevelUpgradeInfo");
    // The dialogs the end of a level may open are read with the play scene, so that the switch
    // to the next level does not wait for their templates and pictures.
    Tessaly::RateApp::DialogSetting::Load();
    engine::Resources::Load<engine::Template>(Tessaly::GiftBox::GiftBox::TEMPLATE);
    engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::IDLE_ATLAS);
    engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
    HideFinishPanel();
    SetShown(mainMenu, true);
    SetShown(playMenu, false);

    // The coin icon hangs from the HUD's top-right corner; flying coins are placed from the
    // bottom-left of the popup layer, which spans the HUD in the same canvas units.
    const engine::Vector2 size = engine::RectTransform::Of(gameObject()).Size();
    const engine::Vector2 icon = coinTarget ? coinTarget->AnchoredPosition() : engine::Vector2{};
    _mCoinTargetPosition = {size.x - std::fabs(icon.x), size.y - std::fabs(icon.y)};
    canvasScale = transform().LocalScale().x;

    ShowCoin();
    ShowUpgradeStatus();
    ShowSaveNotice();
    ShowLoadNotice();
}

void UIController::Update() {
    // A save that fails (or works again) while the menu is up shows at once.
    if (saveNotice) {
        DatabaseLoader* db = DatabaseLoader::Instance();
        if (saveNotice->gameObject().ActiveSelf() == (!db || db->SaveProblem().empty())) ShowSaveNotice();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBack();
}

// One place decides what back closes: an advertisement on the screen keeps it, then the screen
// on top (the shop, a dialog, the exit question itself) goes as its own close button would, and
// only with nothing open does the exit question come up, above every screen.
void UIController::OnBack() {
    GameController* gc = GameController::Instance();
    if (gc && gc->state == GameState::Playing) return;
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->HandleBack()) return;
    if (screens.Back()) return;
    confirmPopup = ConfirmPopup::Create(dialogCanvas.get());
    if (!confirmPopup) return;
    confirmPopup->SetTitle("h_exit")
        .SetMessage("m_exit")
        .SetPositiveButton("k_yes", [] { engine::Application::Quit(); })
        .SetNegativeButton("k_no")
        .Show();
}

void UIController::ShowMainMenu() {
    if (levelGroup) levelGroup->Show();
    if (worldText) {
        GameController* gc = GameController::Instance();
        worldText->text = WorldLabel::OfWorld(gc ? gc->CurrentLevel() : 1);
    }
    SetShown(mainMenu, true);
    SetShown(playMenu, false);
    ShowSaveNotice();
}

void UIController::ShowSaveNotice() {
    if (!saveNotice) return;
    DatabaseLoader* db = DatabaseLoader::Instance();
    const std::string problem = db ? db->SaveProblem() : std::string();
    saveNotice->gameObject().SetActive(!problem.empty());
    if (!problem.empty())
        saveNotice->text =
            engine::Localization::ApplyParameters(engine::Localization::GetTranslation("m_cannot_save"), {{"PARAM", problem}});
}

void UIController::ShowLoadNotice() {
    if (!loadNotice) return;
    DatabaseLoader* db = DatabaseLoader::Instance();
    const auto notice = db ? db->LoadNotice() : DatabaseLoader::ProgressNotice::None;
    NoticePanel(*loadNotice).SetActive(notice != DatabaseLoader::ProgressNotice::None);
    if (notice != DatabaseLoader::ProgressNotice::None)
        loadNotice->text = engine::Localization::GetTranslation(
            notice == DatabaseLoader::ProgressNotice::Restored ? "m_progress_restored" : "m_progress_reset");
}

void UIController::HideMainMenu() {
    // The player has read the notice on the menu they leave.
    if (loadNotice && NoticePanel(*loadNotice).ActiveSelf()) {
        NoticePanel(*loadNotice).SetActive(false);
        if (DatabaseLoader* db = DatabaseLoader::Instance()) db->LoadNoticeSeen();
    }
    GameController* gc = GameController::Instance();
    const int level = gc ? gc->CurrentLevel() : 1;
    if (currentLevelText) {
        currentLevelText->fontSize = level >= 100 ? 40 : 48;
        currentLevelText->text = std::to_string(level);
    }
    SetShown(mainMenu, false);
    SetShown(playMenu, true);
    runCoins = 0;
    ShowRunCoins();
    if (runCoinText)
        if (engine::Transform* group = runCoinText->transform().Parent()) group->gameObject().SetActive(true);
}

void UIController::ShowRunCoins() {
    if (!runCoinText) return;
    runCoinText->text = Extension::KiloFormat(runCoins);
    runCoinPunch.Kill();
    engine::Transform& t = runCoinText->transform();
    if (runCoins == 0) {
        t.SetLocalScale(engine::Vector3::one());
        return;
    }
    // Each coin gives the count a little kick.
    t.SetLocalScale(engine::Vector3::one() * 1.35f);
    runCoinPunch = engine::Tween::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

void UIController::ShowCoin() {
    auto* player = Player();
    if (!player) return;
    if (coinText) coinText->text = Extension::KiloFormat(player->Coin());
    SetShown(notificationGroup, player->Coin() > Tessaly::Pendlow::Config::ITEM_PRICE);
    RefreshUpgradeButtons();
}

void UIController::RefreshUpgradeButtons() {
    if (!Player()) return;
    RefreshBonusButton(Bonus::Cube);
    RefreshBonusButton(Bonus::Coin);
}

void UIController::ShowUpgradeStatus() {
    if (!Player()) return;
    const std::string lvl = engine::Localization::GetTranslation("k_lvl");
    ShowBonus(Bonus::Cube, lvl);
    ShowBonus(Bonus::Coin, lvl);
    RefreshUpgradeButtons();
}

UIController::BonusParts UIController::PartsOf(Bonus bonus) const {
    BonusParts parts;
    auto* player = Player();
    const bool cube = bonus == Bonus::Cube;
    if (levelUpgradeInfo) parts.table = cube ? &levelUpgradeInfo->cubeUpgradeLevel : &levelUpgradeInfo->coinUpgradeLevel;
    if (player) parts.level = cube ? player->CubeBonusLevel() : player->CoinBonusLevel();
    parts.levelText = (cube ? cubeLevel : coinLevel).get();
    parts.priceText = (cube ? cubeLvlPrice : coinLvlPrice).get();
    parts.button = (cube ? cubeUpdateBtn : coinUpdateBtn).get();
    return parts;
}

bool UIController::HasNextLevel(const BonusParts& parts) {
    return parts.table && parts.level < static_cast<int>(parts.table->size());
}

// The price of the next level is the entry before the current level (levels start at 1).
int UIController::PriceOf(Bonus bonus) const {
    if (!Player()) return 0;
    const BonusParts parts = PartsOf(bonus);
    const int i = parts.level - 1;
    return parts.table && i >= 0 && i < static_cast<int>(parts.table->size()) ? (*parts.table)[i].price : 0;
}

// "Lvl" and the level, and the next level's price or the "max" text.
void UIController::ShowBonus(Bonus bonus, const std::string& lvl) {
    const BonusParts parts = PartsOf(bonus);
    if (parts.levelText) parts.levelText->text = lvl + std::to_string(parts.level);
    if (parts.priceText)
        parts.priceText->text = HasNextLevel(parts) ? Extension::KiloFormat(PriceOf(bonus))
                                                    : engine::Localization::GetTranslation("k_max");
}

void UIController::RefreshBonusButton(Bonus bonus) {
    auto* player = Player();
    const BonusParts parts = PartsOf(bonus);
    if (player && parts.button) parts.button->interactable = HasNextLevel(parts) && player->Coin() >= PriceOf(bonus);
}

// Popups live in the popup layer's canvas units, so they take the canvas's scale like every
// other element; the rider's screen points are converted into those units.
static engine::RectTransform* PlaceOnLayer(engine::RectTransform* popup, engine::Transform* layer,
                                           engine::Vector2 screenPoint, float canvasScale) {
    if (!popup) return nullptr;
    if (layer) popup->transform().SetParent(layer, false);
    popup->SetAnchors({0, 0}, {0, 0});
    const float scale = canvasScale > 0 ? canvasScale : 1;
    popup->SetAnchoredPosition({screenPoint.x / scale, screenPoint.y / scale});
    return popup;
}

// A popup's show is over: back to the pool (or gone, without one).
static void Release(engine::GameObject* popup) {
    if (!popup) return;
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->ReleasePopup(*popup);
    else engine::Destroy(popup);
}

void UIController::ShowPopupText(engine::Vector2 position) {
    ObjectPooler* pool = ObjectPooler::Instance();
    engine::RectTransform* popup =
        PlaceOnLayer(pool ? pool->TakePopupText() : nullptr, popupCanvas.get(), position, canvasScale);
    if (!popup) return;
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(popup->transform(), 1.5f, 0.25f))
        .Append(engine::Tween::Scale(popup->transform(), 0.0f, 0.5f))
        .OnComplete([go] { Release(go.get()); });
}

void UIController::ShowCoinPickup(engine::Vector2 position) {
    ObjectPooler* pool = ObjectPooler::Instance();
    engine::RectTransform* coin =
        PlaceOnLayer(pool ? pool->TakePopupCoin() : nullptr, popupCanvas.get(), position, canvasScale);
    if (coin) {
        engine::Ref<engine::GameObject> go(&coin->gameObject());
        engine::Tween::AnchorPos(*coin, _mCoinTargetPosition, 1.0f).OnComplete([go] { Release(go.get()); });
    }
    ++runCoins;
    ShowRunCoins();
    ShowCoin();
}

void UIController::CompletePercent(float percent) {
    if (completePercent) completePercent->SetValue(percent);
}

void UIController::OpenShop() { StartCoroutine(LoadShopScene(Tessaly::Pendlow::SceneName::SCENE_SHOP)); }

engine::Routine UIController::LoadShopScene(std::string scene) {
    auto op = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    while (!op->IsDone()) {
        if (op->Progress() >= 0.9f) op->SetAllowSceneActivation(true);
        co_await engine::NextFrame{};
    }
    // The shop's preview shows the 3D stage through the open top of its screen, and the HUD is
    // drawn over the world: the main menu and the HUD's coin bar (the shop has its own) would sit
    // on the preview. They stay hidden until the shop has gone.
    engine::Transform* bar = coinText ? coinText->transform().Parent() : nullptr;
    engine::Ref<engine::GameObject> coinBar = bar ? engine::Ref<engine::GameObject>(bar->gameObject()) : nullptr;
    SetShown(mainMenu, false);
    if (coinBar) coinBar->SetActive(false);
    while (engine::SceneManager::GetSceneByName(scene)) co_await engine::NextFrame{};
    SetShown(mainMenu, true);
    if (coinBar) coinBar->SetActive(true);
}

void UIController::ShowGameOver(bool isWin, int coinEarned, int multiplier) {
    GameController* gc = GameController::Instance();
    ShowGameOver(Tessaly::Pendlow::RunResult{gc ? gc->CurrentLevel() : 1, isWin, coinEarned, multiplier});
}

void UIController::ShowGameOver(const Tessaly::Pendlow::RunResult& result) {
    // The result panel says what the run's coins came to: the run's own count steps aside.
    if (runCoinText)
        if (engine::Transform* group = runCoinText->transform().Parent()) group->gameObject().SetActive(false);
    if (gameOver) gameOver->Show(result);
}

void UIController::HideFinishPanel() {
    if (gameOver) gameOver->gameObject().SetActive(false);
}

void UIController::ShowGiftPanel() { Tessaly::GiftBox::GiftBox::Create(dialogCanvas.get()); }

void UIController::ShowSettingDialog() { SettingDialog::Create(dialogCanvas.get()); }

void UIController::ShowRateDialog() {
    if (auto* dialog = Tessaly::RateApp::RateDialog::Create(dialogCanvas.get())) dialog->Show();
}

void UIController::UpgradeCubeBonus() { BuyBonus(Bonus::Cube); }

void UIController::UpgradeCoinBonus() { BuyBonus(Bonus::Coin); }

int UIController::GetCubePrice() { return PriceOf(Bonus::Cube); }

int UIController::GetCoinPrice() { return PriceOf(Bonus::Coin); }

// One tap buys one level: at the top of its table or short of its price it does nothing; the
// coins are taken once the controller has applied the new level.
void UIController::BuyBonus(Bonus bonus) {
    auto* player = Player();
    GameController* gc = GameController::Instance();
    if (!player || !gc || !HasNextLevel(PartsOf(bonus))) return;
    const int price = PriceOf(bonus);
    if (player->Coin() < price) return;
    engine::Ref<UIController> self(this);
    auto paid = [self, price] {
        if (auto* p = Player()) p->ReduceCoin(price);
        if (!self) return;
        self->ShowCoin();
        self->ShowUpgradeStatus();
    };
    if (bonus == Bonus::Cube)
        gc->UpgradeCubeBonus(paid);
    else
        gc->UpgradeCoinBonus(paid);
}
