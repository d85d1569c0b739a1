// The HUD as shipped: menus, coin label and badge, level strip, upgrades, the back key and the
// popups over the 3D view.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ConfirmPopup.h"
#include "ui/HudFixture.h"
#include "ui/LevelUpgradeInfo.h"
#include "ui/UIController.h"
#include "ui/UILevelGroup.h"

using namespace testing_support;
using engine::Vector2;

TEST_F(HudTest, OpensOnTheMainMenuWithTheBalanceAndNoResultPanel) {
    // Set before the HUD exists, so the label has to pick up the balance by itself while opening.
    SetCoins(1234);
    MakeHud();
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("PlayMenu"));
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_EQ(TextOf("CoinBar/CoinText"), "1,234");
    // The game controller is switched off in this fixture, so the test moves the state by hand.
    game->state = GameState::Playing;
    ui->HideMainMenu();
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_TRUE(Shown("PlayMenu"));
    ui->CompletePercent(1);
    EXPECT_FLOAT_EQ(ui->completePercent->Value(), 1);
    ui->ShowMainMenu();
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("PlayMenu"));
}

TEST_F(HudTest, BadgeShowsOnlyAboveTheItemPrice) {
    MakeHud();
    struct Case {
        int coins;
        bool badge;
        const char* label;
    };
    // The badge needs more than 5000 coins, not just 5000. The label writes 5,001 in full but
    // shortens 12345 to 12K, without rounding up.
    for (Case c :
         {Case{0, false, "0"}, Case{5000, false, "5,000"}, Case{5001, true, "5,001"}, Case{12345, true, "12K"}}) {
        SetCoins(c.coins);
        // SetCoins() changes only the player's data; this call brings the label and badge up to
        // date.
        ui->ShowCoin();
        EXPECT_EQ(Shown("MainMenu/ShopButton/Badge"), c.badge) << c.coins;
        EXPECT_EQ(TextOf("CoinBar/CoinText"), c.label) << c.coins;
    }
}

TEST_F(HudTest, LevelStripShowsThePageOfTheCurrentLevel) {
    MakeHud();
    // A page holds six levels. Level 11 has 10 levels before it: 10 / 6 = 1 full page, so the
    // strip starts at 7, and the remainder 4 is its slot. The bar is filled by slot / 5, here 4 /
    // 5 = 0.8; level 12 sits in slot 5 and fills it.
    struct Case {
        int level;
        int first;
        const char* icons;  // p passed, a active, o not reached
        float fill;
    };
    // The last level of a page is marked as the current one too; the bar is full there.
    for (Case c : {Case{1, 1, "aooooo", 0}, Case{6, 1, "pppppa", 1}, Case{7, 7, "aooooo", 0},
                   Case{11, 7, "ppppao", 0.8f}, Case{12, 7, "pppppa", 1}}) {
        game->currentLevel = c.level;
        // The strip is drawn anew when the main menu is shown, so each case sets the level first.
        ui->ShowMainMenu();
        UILevelGroup& strip = *ui->levelGroup;
        for (int j = 0; j < 6; ++j) {
            const char kind = c.icons[j];
            const engine::Sprite* want = kind == 'p' ? strip.levelOn : kind == 'a' ? strip.levelActive : strip.levelOff;
            EXPECT_EQ(strip.levelIconArray[j]->sprite, want) << c.level << " slot " << j;
            EXPECT_EQ(strip.levelTextArray[j]->text, std::to_string(c.first + j)) << c.level;
            // Numbers of levels not yet reached are drawn at half brightness; the current and
            // passed ones at full.
            const float grey = kind == 'o' ? 0.5f : 1.0f;
            EXPECT_FLOAT_EQ(strip.levelTextArray[j]->color.r, grey) << c.level << " slot " << j;
        }
        EXPECT_NEAR(strip.slider->fillAmount, c.fill, 1e-6) << c.level;
    }
}

TEST_F(HudTest, LevelNumbersShrinkFromOneHundred) {
    MakeHud();
    game->currentLevel = 97;  // the strip shows 97..102
    ui->ShowMainMenu();
    // The size goes by each number, not by the page: 97, 98 and 99 keep 48, while 100, 101 and 102
    // on the same strip drop to 42.
    const int strip[] = {48, 48, 48, 42, 42, 42};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(ui->levelGroup->levelTextArray[j]->fontSize, strip[j]) << j;
    struct Case {
        int level, size;
    };
    // The play menu's label has a small size of its own, 40, which also begins at 100. Hiding the
    // main menu refreshes it.
    for (Case c : {Case{99, 48}, Case{100, 40}}) {
        game->currentLevel = c.level;
        ui->HideMainMenu();
        EXPECT_EQ(ui->currentLevelText->fontSize, c.size) << c.level;
        EXPECT_EQ(ui->currentLevelText->text, std::to_string(c.level));
    }
}

// Replaces the HUD's price table with one of known prices: five cube entries, and no coin entries
// unless a test adds them.
class UpgradeTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        for (int price : {100, 200, 300, 400, 500}) table.cubeUpgradeLevel.push_back({"", price});
        MakeHud();
        // The table can be handed over only once the HUD exists. The labels were already drawn in
        // its first frame, so tests call ShowUpgradeStatus() or ShowCoin() before reading them.
        ui->levelUpgradeInfo = &table;
    }
    // Raises the level in the player's data without going through the HUD, so labels and buttons
    // must be refreshed afterwards. It cannot lower a level: one already reached is left alone.
    void RaiseCubeLevelTo(int level) {
        while (Player().CubeBonusLevel() < level) Player().UpgradeCubeBonus();
    }
    // The HUD points to this table, so it has to stay in place for as long as the HUD reads
    // prices.
    Tessaly::Pendlow::LevelUpgradeInfo table;
};

// The price of the next step is the entry at level - 1, so level 4 pays entry 3, which is 400.
// Level 5 is the last of the five entries and shows MAX; the 500 stored there is never asked for.
TEST_F(UpgradeTest, LastLevelOfATableIsNeverPriced) {
    RaiseCubeLevelTo(4);
    SetCoins(400);
    ui->ShowUpgradeStatus();
    EXPECT_EQ(ui->GetCubePrice(), 400);
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Level"), "LV.4");
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Price/Text"), "400");
    EXPECT_TRUE(ui->cubeUpdateBtn->interactable);
    RaiseCubeLevelTo(5);
    ui->ShowUpgradeStatus();
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Price/Text"), "MAX");
    EXPECT_FALSE(ui->cubeUpdateBtn->interactable);
    // Far more than any entry costs, so a refusal here can only come from the level being the
    // last.
    SetCoins(10000);
    ui->UpgradeCubeBonus();
    EXPECT_EQ(Player().Coin(), 10000);
    // The coin table is empty: nothing to buy from the start.
    EXPECT_EQ(TextOf("MainMenu/CoinUpgrade/Price/Text"), "MAX");
    EXPECT_FALSE(ui->coinUpdateBtn->interactable);
    ui->UpgradeCoinBonus();
    EXPECT_EQ(Player().Coin(), 10000);
}

TEST_F(UpgradeTest, ExactlyThePriceBuysAndOneCoinLessDoesNot) {
    // At level 2 the next step costs 200, the second entry.
    RaiseCubeLevelTo(2);
    SetCoins(199);
    ui->ShowCoin();
    EXPECT_FALSE(ui->cubeUpdateBtn->interactable) << "a button the player cannot pay for looks unusable";
    // Called directly, past the disabled button: the purchase itself must check the balance as
    // well.
    ui->UpgradeCubeBonus();
    EXPECT_EQ(Player().Coin(), 199);
    SetCoins(200);
    ui->ShowCoin();
    // Tapped on the screen: the button bounces, then buys.
    const engine::Vector3 button = WorldCentre(engine::RectTransform::Of(ui->cubeUpdateBtn->gameObject()));
    Tap({button.x, button.y});
    // Long enough for the button's bounce to end and the purchase to go through.
    RunFor(0.25f);
    EXPECT_EQ(Player().Coin(), 0);
    // The test does not call ShowCoin() after the tap, so buying has to refresh the balance label
    // itself.
    EXPECT_EQ(TextOf("CoinBar/CoinText"), "0");
}

// Each upgrade keeps to its own table, level, labels and button: buying one leaves the other as
// it was.
TEST_F(UpgradeTest, EachUpgradeBuysFromItsOwnTable) {
    for (int price : {700, 900}) table.coinUpgradeLevel.push_back({"", price});
    // Pays for one step of each: 1000 - 700 = 300 after the coin upgrade, then 300 - 100 = 200
    // after the cube upgrade.
    SetCoins(1000);
    ui->ShowUpgradeStatus();
    EXPECT_EQ(ui->GetCubePrice(), 100);
    EXPECT_EQ(ui->GetCoinPrice(), 700);
    EXPECT_EQ(TextOf("MainMenu/CoinUpgrade/Price/Text"), "700");
    EXPECT_TRUE(ui->coinUpdateBtn->interactable);

    ui->UpgradeCoinBonus();
    EXPECT_EQ(Player().CoinBonusLevel(), 2);
    EXPECT_EQ(Player().CubeBonusLevel(), 1);
    EXPECT_EQ(Player().Coin(), 300);
    EXPECT_EQ(TextOf("MainMenu/CoinUpgrade/Level"), "LV.2");
    EXPECT_EQ(TextOf("MainMenu/CoinUpgrade/Price/Text"), "MAX") << "two entries allow levels 1 and 2";
    EXPECT_FALSE(ui->coinUpdateBtn->interactable);
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Level"), "LV.1");
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Price/Text"), "100");
    EXPECT_TRUE(ui->cubeUpdateBtn->interactable);

    ui->UpgradeCubeBonus();
    EXPECT_EQ(Player().CubeBonusLevel(), 2);
    EXPECT_EQ(Player().CoinBonusLevel(), 2);
    EXPECT_EQ(Player().Coin(), 200);
    EXPECT_EQ(TextOf("MainMenu/CubeUpgrade/Price/Text"), "200");
    // The next cube step costs 200 and exactly 200 coins are left, so the button stays usable.
    EXPECT_TRUE(ui->cubeUpdateBtn->interactable);
}

TEST_F(HudTest, BackKeyOpensAndClosesTheExitQuestionOutsideARun) {
    MakeHud();
    // Counts what hangs in the dialog layer, so a closed question has to be gone from it, not just
    // hidden.
    auto dialogs = [&] { return ui->dialogCanvas->ChildCount(); };
    // During a run the back key must not open the question; in the None and Finish states below it
    // does.
    game->state = GameState::Playing;
    PressBack();
    EXPECT_EQ(dialogs(), 0);
    game->state = GameState::None;
    PressBack();
    ASSERT_TRUE(ui->confirmPopup);
    EXPECT_TRUE(ui->confirmPopup->gameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf("DialogLayer/ConfirmPopup/Panel/Ribbon/Title"), "Quit");
    PressBack();
    EXPECT_EQ(dialogs(), 0);
    PressBack();
    ASSERT_TRUE(ui->confirmPopup);
    // "No" closes it; the next press asks again.
    ui->confirmPopup->noButton->Press();
    // Leaves time for the dialog to go before the layer is counted.
    RunFor(0.3f);
    EXPECT_EQ(dialogs(), 0);
    // The back key closes an open question, so the HUD must no longer hold the answered one, or
    // the next press could not ask again.
    EXPECT_FALSE(ui->confirmPopup);
    game->state = GameState::Finish;
    PressBack();
    ASSERT_TRUE(ui->confirmPopup);
    // Opening the question must not ask the application to quit; only the yes button does.
    EXPECT_FALSE(engine::Application::QuitRequested());
    ui->confirmPopup->yesButton->Press();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request belongs to the application, not to this test's HUD, so it is cleared to keep it
    // out of later tests.
    engine::Application::ClearQuitRequest();
}

// Flying coins and popup texts are placed by the rider's screen points and must land on the
// coin icon whatever the screen's width.
class PopupLayerTest : public HudTest, public ::testing::WithParamInterface<Vector2> {
protected:
    // Popups whose show is over are kept, hidden, for the next ones.
    int ShownPopups() const {
        int shown = 0;
        // Adds one for each popup that is switched on. ChildCount() would also count the hidden
        // ones waiting to be used again.
        for (engine::Transform* child : ui->popupCanvas->Children()) shown += child->gameObject().ActiveSelf();
        return shown;
    }
};

TEST_P(PopupLayerTest, CoinFliesFromTheScreenPointIntoTheCoinIcon) {
    const Vector2 screen = GetParam();
    // The screen size is set before the HUD is made, so its first layout already uses it.
    rt->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    MakeHud();
    // The scale follows the width alone: 540 gives 0.5, and 1080 gives 1 whether the screen is
    // 1920 or 2340 high.
    EXPECT_FLOAT_EQ(ui->canvasScale, screen.x / 1080);
    const Vector2 from{screen.x * 0.3f, screen.y * 0.4f};
    ui->ShowCoinPickup(from);
    ASSERT_EQ(ui->popupCanvas->ChildCount(), 1);
    auto& coin = *ui->popupCanvas->GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    engine::Vector3 c = WorldCentre(coin);
    EXPECT_NEAR(c.x, from.x, 0.5f);
    EXPECT_NEAR(c.y, from.y, 0.5f);
    // The coin keeps the template's size on screen, scaled with the canvas like the icon.
    engine::Vector3 corners[4];
    coin.GetWorldCorners(corners);
    // Corners 0 and 2 are opposite ones, so their x distance is the width: 90 units, or 45 pixels
    // on a screen 540 wide.
    EXPECT_NEAR(corners[2].x - corners[0].x, 90 * ui->canvasScale, 0.5f);
    // Measured just short of the end of the flight, because the coin is hidden once it has
    // arrived; the 0.1 seconds below take it past that point.
    RunFor(0.99f);
    c = WorldCentre(coin);
    const engine::Vector3 icon = WorldCentre(*ui->coinTarget);
    EXPECT_NEAR(c.x, icon.x, 2.0f);
    EXPECT_NEAR(c.y, icon.y, 2.0f);
    RunFor(0.1f);
    EXPECT_EQ(ShownPopups(), 0);
}

// The play menu counts the run's coins as they are taken, while the balance label keeps the
// balance (the run's coins are paid on the result panel); a new run counts from nothing.
TEST_F(HudTest, RunCounterTicksUpWithEachCoinAndStartsAgainWithTheRun) {
    MakeHud();
    SetCoins(120);
    ui->HideMainMenu();
    EXPECT_EQ(TextOf("PlayMenu/RunCoins/Text"), "0");
    for (int i = 1; i <= 3; ++i) {
        ui->ShowCoinPickup({300, 400});
        EXPECT_EQ(TextOf("PlayMenu/RunCoins/Text"), std::to_string(i));
        EXPECT_EQ(ui->RunCoins(), i);
        // Read before any time passes, so the kick must be there at once. The 0.3 seconds that
        // follow let the label settle back to its normal size before the next coin.
        EXPECT_GT(ui->runCoinText->transform().LocalScale().x, 1.0f) << "each coin kicks the count";
        RunFor(0.3f);
        EXPECT_NEAR(ui->runCoinText->transform().LocalScale().x, 1.0f, 1e-3f);
    }
    EXPECT_EQ(TextOf("CoinBar/CoinText"), "120");
    // Going back to the main menu and leaving it again begins a new run, which sets the count to
    // zero.
    ui->ShowMainMenu();
    ui->HideMainMenu();
    EXPECT_EQ(TextOf("PlayMenu/RunCoins/Text"), "0");
}

TEST_P(PopupLayerTest, PopupTextSwellsShrinksAndGoes) {
    const Vector2 screen = GetParam();
    rt->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    MakeHud();
    ui->ShowPopupText({screen.x * 0.5f, screen.y * 0.5f});
    ASSERT_EQ(ui->popupCanvas->ChildCount(), 1);
    engine::Transform& popup = *ui->popupCanvas->GetChild(0);
    // A quarter of a second in, the text is at its largest, one and a half times its size.
    RunFor(0.25f);
    EXPECT_NEAR(popup.LocalScale().x, 1.5f, 0.02f);
    const engine::Vector3 c = WorldCentre(*popup.gameObject().GetComponent<engine::RectTransform>());
    EXPECT_NEAR(c.x, screen.x * 0.5f, 0.5f);
    // Brings the total to 0.8 seconds, by which time the popup must be hidden.
    RunFor(0.55f);
    EXPECT_EQ(ShownPopups(), 0);
    // The next popup is the same one, shown again as new: full size at first, then swelling.
    ui->ShowPopupText({screen.x * 0.25f, screen.y * 0.25f});
    ASSERT_EQ(ShownPopups(), 1);
    // Still one child in the layer: the hidden popup was taken again, so the reference held above
    // also stands for the second show.
    EXPECT_EQ(ui->popupCanvas->ChildCount(), 1);
    // Checked before any frame runs, so showing the popup must itself reset the scale the earlier
    // shrinking left behind.
    EXPECT_NEAR(popup.LocalScale().x, 1.0f, 1e-6f);
    RunFor(0.25f);
    EXPECT_NEAR(popup.LocalScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(WorldCentre(*popup.gameObject().GetComponent<engine::RectTransform>()).x, screen.x * 0.25f, 0.5f);
}

// The widths give canvas scales of 0.5, 1 and 4/3; the last screen keeps the width of 1080 and
// changes only the height.
INSTANTIATE_TEST_SUITE_P(Screens, PopupLayerTest,
                         ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1440, 2560},
                                           Vector2{1080, 2340}),
                         [](const ::testing::TestParamInfo<Vector2>& p) {
                             // Names each case by its size, such as "540x960", so that a failure
                             // shows the screen it happened on.
                             return std::to_string(static_cast<int>(p.param.x)) + "x" +
                                    std::to_string(static_cast<int>(p.param.y));
                         });

// The shop comes in on top of the play scene, which stays loaded.
TEST(HudShop, OpenShopAddsTheShopSceneOnceItHasLoaded) {
    // Declared before the runtime and so destroyed after it: the scene files last as long as the
    // runtime that loads them.
    TempResources res;
    // A bare HUD without menus or labels is enough here, since only the opening of the shop is
    // looked at.
    res.Write("Scenes/Play.json", R"({"type": "Scene", "objects": [{"name": "HUD", "components": [
        {"type": "RectTransform"}, {"type": "UIController"}]}]})");
    res.Write("Scenes/Shop.json", R"({"type": "Scene", "objects": [{"name": "ShopRoot"}]})");
    UIController::ResetForTests();
    engine::Runtime rt;
    engine::SceneManager::LoadScene("Play");
    // One frame lets the HUD start before it is asked for.
    rt.Frame(1.0f / 60);
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    ui->OpenShop();
    // The shop is loaded in the background and added when ready, so a few frames are run before
    // looking for it.
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);
    engine::Scene* shop = engine::SceneManager::GetSceneByName("Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->RootObjects().size(), 1u);
    EXPECT_EQ(shop->RootObjects()[0]->Name(), "ShopRoot");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Play"), nullptr);
    // The same HUD object as before, so the play scene was kept and not loaded a second time.
    EXPECT_EQ(UIController::Instance(), ui);
}
