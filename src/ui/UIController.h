#pragma once
// The heads-up display and the main menu of the play scene: switches between the main menu and
// the play menu, keeps the coin label, the level strip and the upgrade buttons up to date, floats
// popups over the 3D view, opens the shop scene and the dialogs, and asks before quitting.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "ui/RunResult.h"
#include "ui/ScreenStack.h"

namespace engine {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
namespace Tessaly::Pendlow {
class LevelUpgradeInfo;
struct UpgradeInfo;
}
class UILevelGroup;
class GameOver;
class ConfirmPopup;

class UIController : public Singleton<UIController> {
    ENGINE_TYPE(UIController);

public:
    engine::Vector2 CoinTargetPosition() const { return _mCoinTargetPosition; }
    engine::Transform* PopupCanvas() const { return popupCanvas.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    // The back key: closes the screen on top, or asks whether to quit when none is open.
    void OnBack();

    void ShowMainMenu();
    // Tells the player, on the main menu, when progress cannot be saved and why.
    void ShowSaveNotice();
    // Tells the player, on the first main menu of the app, that their progress was restored from
    // its backup or could not be read and was reset; gone once a run starts.
    void ShowLoadNotice();
    void HideMainMenu();
    void ShowCoin();
    void ShowUpgradeStatus();
    void ShowPopupText(engine::Vector2 position);
    void ShowCoinPickup(engine::Vector2 position);
    void CompletePercent(float percent);
    void OpenShop();
    // Loads the shop on top of the play scene and lets it in once it is loaded.
    engine::Routine LoadShopScene(std::string scene);
    void ShowGameOver(bool isWin, int coinEarned, int multiplier);
    void ShowGameOver(const Tessaly::Pendlow::RunResult& result);
    void HideFinishPanel();
    void ShowGiftPanel();
    void ShowSettingDialog();
    void ShowRateDialog();
    void UpgradeCubeBonus();
    void UpgradeCoinBonus();
    int GetCubePrice();
    int GetCoinPrice();
    // An upgrade button is live only while there is a next level and the balance pays for it.
    void RefreshUpgradeButtons();

    // Set in the scene.
    engine::Ref<engine::RectTransform> coinTarget;
    engine::Ref<UILevelGroup> levelGroup;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> worldText;  // the main menu: the world of the current level, by name
    engine::Ref<engine::Transform> popupCanvas;
    engine::Ref<engine::Transform> dialogCanvas;
    engine::Ref<GameOver> gameOver;
    engine::Ref<engine::RectTransform> mainMenu;
    /// A small line at the foot of the main menu, shown while progress cannot be saved.
    engine::Ref<engine::Text> saveNotice;
    /// A line on a dark panel below the level dots (the panel is its parent), shown once when
    /// loading restored or reset the player's progress.
    engine::Ref<engine::Text> loadNotice;
    engine::Ref<engine::RectTransform> playMenu;
    engine::Ref<engine::Text> coinText;
    /// The play menu's count of this run's coins, ticking up as they are taken (the balance
    /// label keeps showing the balance; the run's coins are paid on the result panel).
    engine::Ref<engine::Text> runCoinText;
    /// The level-progress bar; the path follower writes its value every frame.
    engine::Ref<engine::Slider> completePercent;
    engine::Ref<engine::RectTransform> notificationGroup;
    engine::Ref<engine::Text> cubeLevel;
    engine::Ref<engine::Text> cubeLvlPrice;
    engine::Ref<engine::Text> coinLevel;
    engine::Ref<engine::Text> coinLvlPrice;
    engine::Ref<engine::Button> cubeUpdateBtn;
    engine::Ref<engine::Button> coinUpdateBtn;

    /// Coins taken since the run started, as the run counter shows them.
    int RunCoins() const { return runCoins; }

    engine::Vector2 _mCoinTargetPosition;
    // Screen pixels per canvas unit: the rider's screen points are divided by it to land on the
    // popup layer, which is laid out in canvas units like the rest of the HUD.
    float canvasScale = 1;
    engine::Ref<ConfirmPopup> confirmPopup;
    const Tessaly::Pendlow::LevelUpgradeInfo* levelUpgradeInfo = nullptr;
    /// The shop and the dialogs while they show, newest on top.
    ScreenStack screens;

private:
    // The two upgrades of the main menu work alike, each with its own price table, bonus level,
    // labels, button and operation of the game controller.
    enum class Bonus { Cube, Coin };
    struct BonusParts {
        const std::vector<Tessaly::Pendlow::UpgradeInfo>* table = nullptr;  // null without the tables
        int level = 1;  // the player's bonus level now
        engine::Text* levelText = nullptr;
        engine::Text* priceText = nullptr;
        engine::Button* button = nullptr;
    };
    BonusParts PartsOf(Bonus bonus) const;
    // A next level exists in the bonus's table.
    static bool HasNextLevel(const BonusParts& parts);
    int PriceOf(Bonus bonus) const;
    void ShowBonus(Bonus bonus, const std::string& lvl);
    void RefreshBonusButton(Bonus bonus);
    void BuyBonus(Bonus bonus);
    void ShowRunCoins();
    int runCoins = 0;
    engine::TweenHandle runCoinPunch;
};
