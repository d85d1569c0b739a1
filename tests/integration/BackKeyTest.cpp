// The back key in the real scenes: it closes whatever is on top (an advertisement, the shop on
// any tab, each dialog, the exit question itself) as that screen's own way out would, and asks
// whether to quit only when nothing is open; the question then stands above every screen and
// can be answered. During a run it does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "data/DatabaseLoader.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "shop/ShopManager.h"
#include "shop/TabGroup.h"
#include "ui/ConfirmPopup.h"
#include "ui/GameOver.h"
#include "ui/InfoPopup.h"
#include "ui/SettingDialog.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/rate/RateDialog.h"
#include "support/FreshLaunch.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        // Each case starts as a fresh launch of the app would.
        testing_support::FreshLaunch();
        runner = std::make_unique<HeadlessRunner>(HeadlessOptions{});
        runner->Start();
        RunFor(3.0);
        ui = UIController::Instance();
        game = GameController::Instance();
        ASSERT_TRUE(ui && game);
    }
    void TearDown() override { runner->Finish(); }

    void RunFor(double seconds) {
        const double until = runner->ScriptTime() + seconds;
        while (runner->ScriptTime() < until) runner->StepFrame();
    }
    void Back() {
        auto& input = runner->runtime().Get<engine::InputSystem>();
        input.Key(engine::KeyCode::Escape, true);
        runner->StepFrame();
        input.Key(engine::KeyCode::Escape, false);
        runner->StepFrame();
    }
    bool Asking() const { return ui->confirmPopup && ui->confirmPopup->gameObject().ActiveInHierarchy(); }
    template <class T>
    T* Dialog() const {
        return ui->dialogCanvas->gameObject().GetComponentInChildren<T>();
    }
    ShopManager* Shop() { return runner->runtime().FindObjectOfType<ShopManager>(); }
    bool MenuShown() const { return ui->mainMenu->gameObject().ActiveInHierarchy(); }
    // What a tap at the centre of the button would land on.
    bool HitTestable(const engine::Button& button) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(button.gameObject()).GetWorldCorners(c);
        engine::Graphic* hit =
            runner->runtime().Get<engine::UiSystem>().Raycast({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
            if (t == &button.transform()) return true;
        return false;
    }

    std::unique_ptr<HeadlessRunner> runner;
    UIController* ui = nullptr;
    GameController* game = nullptr;
};

TEST_F(BackKey, OnTheMainMenuItAsksAndASecondPressTakesTheQuestionAway) {
    Back();
    ASSERT_TRUE(Asking());
    EXPECT_EQ(ui->screens.Top(), ui->confirmPopup.get());
    EXPECT_TRUE(HitTestable(*ui->confirmPopup->yesButton));
    EXPECT_TRUE(HitTestable(*ui->confirmPopup->noButton));
    Back();
    RunFor(0.1);
    EXPECT_FALSE(ui->confirmPopup);
    EXPECT_TRUE(MenuShown());
    Back();
    EXPECT_TRUE(Asking()) << "a new question after the last one went";
}

TEST_F(BackKey, DuringARunNothingHappens) {
    game->StartGame();
    runner->StepFrame();
    Back();
    EXPECT_FALSE(ui->confirmPopup);
    EXPECT_EQ(ui->dialogCanvas->ChildCount(), 0);
}

TEST_F(BackKey, TheShopClosesOnEveryTabAndNothingAsks) {
    for (int tab : {0, 1, 2}) {
        ui->OpenShop();
        RunFor(0.5);
        ShopManager* shop = Shop();
        ASSERT_NE(shop, nullptr);
        shop->tabGroup->OnTabChange(tab);
        Back();
        RunFor(0.5);
        EXPECT_EQ(Shop(), nullptr) << "tab " << tab;
        EXPECT_EQ(runner->runtime().GetSceneByName("Shop"), nullptr) << "tab " << tab;
        EXPECT_FALSE(ui->confirmPopup) << "tab " << tab;
        EXPECT_TRUE(MenuShown());
    }
}

TEST_F(BackKey, EachDialogClosesAsItsOwnButtonWouldNewestFirst) {
    ui->ShowSettingDialog();
    RunFor(0.5);
    int answered = 0;
    Tessaly::RateApp::InfoPopup* info = Tessaly::RateApp::InfoPopup::Create(ui->dialogCanvas.get());
    ASSERT_NE(info, nullptr);
    info->SetTitle("h_exit").SetButton("k_yes", [&] { ++answered; }).Show();
    runner->StepFrame();
    Back();  // the info popup, newest, answers as its button would
    RunFor(0.1);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Dialog<Tessaly::RateApp::InfoPopup>(), nullptr);
    ASSERT_NE(Dialog<SettingDialog>(), nullptr);
    Back();  // the settings shrink away
    RunFor(0.5);
    EXPECT_EQ(Dialog<SettingDialog>(), nullptr);
    EXPECT_FALSE(ui->confirmPopup);

    ui->ShowRateDialog();
    runner->StepFrame();
    ASSERT_NE(Dialog<Tessaly::RateApp::RateDialog>(), nullptr);
    Back();
    RunFor(0.1);
    EXPECT_EQ(Dialog<Tessaly::RateApp::RateDialog>(), nullptr);
    EXPECT_FALSE(ui->confirmPopup);
    EXPECT_EQ(ui->screens.Count(), 0);
}

TEST_F(BackKey, TheResultPanelThenTheInterstitialAfterIt) {
    auto& sdk = runner->runtime().Get<engine::LocalAdsSdk>();
    engine::LocalAdsSdk::Config unpaced = sdk.GetConfig();
    unpaced.interstitialPacing = {};  // the advertisement as soon as the game asks for one
    sdk.Configure(unpaced);
    game->StartGame();
    game->FinishGame(true);
    RunFor(2.2);
    ASSERT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(sdk.InterstitialShowing()) << "the result comes before the advertisement";
    Back();  // the result panel is not a screen that back closes: the question comes over it
    ASSERT_TRUE(Asking());
    EXPECT_TRUE(HitTestable(*ui->confirmPopup->noButton));
    Back();
    RunFor(0.1);
    EXPECT_FALSE(ui->confirmPopup);
    EXPECT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());

    ui->gameOver->NextButtonClick();  // the coins are collected, then the next level comes
    RunFor(2.5);
    ASSERT_TRUE(sdk.InterstitialShowing());
    EXPECT_FALSE(ui->gameOver->gameObject().ActiveInHierarchy());
    Back();  // the test advertisement closes as its close button would; nothing opens under it
    EXPECT_FALSE(sdk.InterstitialShowing());
    EXPECT_FALSE(ui->confirmPopup);
    RunFor(0.5);
    EXPECT_FALSE(ui->confirmPopup) << "no question waits behind the advertisement";
}

TEST_F(BackKey, TheGiftBoxGoesOnlyOnceItsCloseButtonShows) {
    ui->ShowGiftPanel();
    RunFor(1.5);
    auto* box = Dialog<Tessaly::GiftBox::GiftBox>();
    ASSERT_NE(box, nullptr);
    Back();
    RunFor(0.1);
    EXPECT_NE(Dialog<Tessaly::GiftBox::GiftBox>(), nullptr) << "its prizes are still to be paid";
    EXPECT_FALSE(ui->confirmPopup);
    const auto* open = engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
    for (int i = 0; i < 3; ++i) {
        box->GiftBoxOpen(i, open);
        RunFor(0.6);
    }
    RunFor(3.5);
    ASSERT_TRUE(box->closeButton->gameObject().ActiveInHierarchy());
    Back();
    RunFor(0.1);
    EXPECT_EQ(Dialog<Tessaly::GiftBox::GiftBox>(), nullptr);
    EXPECT_FALSE(ui->confirmPopup);
}

// Whatever else is open, even the shop's own scene, the question is drawn and hit above it.
TEST_F(BackKey, TheQuestionStandsAboveTheShop) {
    ui->OpenShop();
    RunFor(0.5);
    ASSERT_NE(Shop(), nullptr);
    ConfirmPopup* popup = ConfirmPopup::Create(ui->dialogCanvas.get());
    ASSERT_NE(popup, nullptr);
    popup->SetTitle("h_exit").SetMessage("m_exit").SetPositiveButton("k_yes").SetNegativeButton("k_no").Show();
    runner->StepFrame();
    EXPECT_TRUE(HitTestable(*popup->yesButton));
    EXPECT_TRUE(HitTestable(*popup->noButton));
    Back();  // it is on top of the shop, so back answers it first
    RunFor(0.1);
    EXPECT_NE(Shop(), nullptr);
    Back();
    RunFor(0.5);
    EXPECT_EQ(Shop(), nullptr);
}

}  // namespace
