// Every screen of the play scene in the real scenes, on the screen shapes the game is played on
// (small and large phones of 9:16, tall phones, a tablet), in English on all of them and in every
// other language on a phone, a tall phone and a tablet: the parts of each screen stay on the
// screen and clear of each other, the buttons clear of the banner, the steering hint clear of
// the rider, and every shown text inside its own box and clear of the others. The shop's own
// screen is checked by its layout test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/sdk/LocalAdsOverlay.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/SpriteAtlas.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "ui/ConfirmPopup.h"
#include "ui/InfoPopup.h"
#include "ui/SettingDialog.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/rate/RateDialog.h"
#include "support/FreshLaunch.h"
#include "support/ShippedLanguages.h"
#include "support/TextFit.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {

// Edges in screen pixels with y growing upwards, so bottom is the smaller y. The same type holds a
// part's rectangle, the rider's and the whole screen's.
struct Box {
    float left, bottom, right, top;
    // The slack widens the outer box on each side, so rounding in the layout does not fail a part
    // that sits flush with an edge: on a 540 wide screen a right edge at 540.4 passes and one at
    // 541 does not.
    bool Inside(const Box& o, float slack = 0.5f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    // Here the half pixel works the other way: boxes must share more than that on both axes to
    // count. With one box ending at 100, a neighbour starting at 99.6 is still clear of it, and
    // one starting at 99 overlaps if their heights meet too.
    bool Overlaps(const Box& o) const {
        return left < o.right - 0.5f && o.left < right - 0.5f && bottom < o.top - 0.5f && o.bottom < top - 0.5f;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

struct Size {
    int w, h;
};

struct Case {
    std::string language;
    Size size;
};

class ScreenLayout : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Each case starts as a fresh launch of the app would, in the player's language.
        testing_support::FreshLaunch();
        engine::Localization::SetLanguage(GetParam().language);
        ASSERT_EQ(engine::Localization::CurrentLanguage(), GetParam().language);
        HeadlessOptions options;
        options.screenWidth = GetParam().size.w;
        options.screenHeight = GetParam().size.h;
        runner = std::make_unique<HeadlessRunner>(std::move(options));
        runner->Start();
        runner->StepFrame();
        {
            SCOPED_TRACE("loading");
            bool seen = false;
            for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Loading")->RootObjects())
                if (root->Name() == "LoadingCanvas") {
                    seen = true;
                    Words(*root);
                }
            EXPECT_TRUE(seen);
        }
        RunFor(3.0);
        ui = UIController::Instance();
        game = GameController::Instance();
        ASSERT_TRUE(ui && game);
        screen = {0, 0, float(GetParam().size.w), float(GetParam().size.h)};
    }
    void TearDown() override { runner->Finish(); }

    void RunFor(double seconds) {
        const double until = runner->ScriptTime() + seconds;
        while (runner->ScriptTime() < until) runner->StepFrame();
    }
    static Box BoxOf(const engine::Transform& t) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(t.gameObject()).GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    engine::Transform& At(engine::Transform& root, const std::string& path) {
        engine::Transform* t = root.Find(path);
        if (!t) throw std::runtime_error("no " + path);
        return *t;
    }
    // The texts of one screen inside their boxes and clear of each other.
    static void Words(const engine::GameObject& root) {
        int checked = 0;
        for (const std::string& problem : testing_support::TextProblems(root, &checked)) ADD_FAILURE() << problem;
        EXPECT_GT(checked, 0) << root.Name() << " shows words";
    }
    // The parts of one screen: each shown, on the screen and clear of every other; its texts
    // inside their boxes and clear of each other.
    void Apart(engine::Transform& root, const std::vector<std::string>& parts) {
        Words(root.gameObject());
        std::vector<Box> boxes;
        for (const std::string& p : parts) {
            engine::Transform& t = At(root, p);
            EXPECT_TRUE(t.gameObject().ActiveInHierarchy()) << p;
            boxes.push_back(BoxOf(t));
            EXPECT_TRUE(boxes.back().Inside(screen)) << p << " " << boxes.back() << " off the screen";
        }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
                    << parts[i] << " " << boxes[i] << " runs into " << parts[j] << " " << boxes[j];
    }
    // The banner advertisement covers the bottom of the screen.
    void AboveTheBanner(engine::Transform& root, const std::vector<std::string>& buttons) {
        const float banner = Tessaly::Pendlow::Config::ADS_BANNER_HEIGHT * ui->transform().LocalScale().y;
        for (const std::string& p : buttons) EXPECT_GE(BoxOf(At(root, p)).bottom, banner - 0.5f) << p;
    }
    engine::Transform& Hud() { return ui->transform(); }
    // The rider on the screen, from its feet to above its head.
    Box Rider() {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 feet = game->player->transform().Position();
        const engine::Vector3 holder = game->player->characterHolder->Position();
        const engine::Vector3 a = camera->WorldToScreenPoint(feet);
        const engine::Vector3 b = camera->WorldToScreenPoint(holder + engine::Vector3(0, 2.0f, 0));
        const float half = std::abs(b.y - a.y) * 0.3f;
        return {a.x - half, std::min(a.y, b.y), a.x + half, std::max(a.y, b.y)};
    }

    std::unique_ptr<HeadlessRunner> runner;
    // Neither pointer is owned here. Both are read once in SetUp and used until the last block, so
    // the test relies on the two objects outliving PlayAgain.
    UIController* ui = nullptr;
    GameController* game = nullptr;
    Box screen{};
};

TEST_P(ScreenLayout, EveryScreenFitsApart) {
    {
        SCOPED_TRACE("main menu");
        // The notice that progress cannot be saved, shown as it would be after a failed save.
        engine::GameObject& notice = At(Hud(), "MainMenu/SaveNotice").gameObject();
        notice.SetActive(true);
        notice.GetComponent<engine::Text>()->text = engine::Localization::ApplyParameters(
            engine::Localization::GetTranslation("m_cannot_save"), {{"PARAM", "No space left on device"}});
        Apart(Hud(), {"MainMenu/Title", "MainMenu/LevelStrip", "MainMenu/SettingsButton", "MainMenu/ShopButton",
                      "MainMenu/Hint/Text", "MainMenu/CubeUpgrade", "MainMenu/CoinUpgrade", "CoinBar/CoinBack",
                      "MainMenu/SaveNotice"});
        AboveTheBanner(Hud(), {"MainMenu/CubeUpgrade", "MainMenu/CoinUpgrade", "MainMenu/SaveNotice"});
        notice.SetActive(false);
        const Box rider = Rider();
        EXPECT_TRUE(rider.Inside(screen)) << rider;
        for (const char* hint : {"MainMenu/Hint/Text", "MainMenu/Hint/Hand"})
            EXPECT_FALSE(BoxOf(At(Hud(), hint)).Overlaps(rider)) << hint << " on the rider " << rider;
    }
    {
        SCOPED_TRACE("exit question");
        ui->OnBack();
        RunFor(0.5);
        ASSERT_TRUE(ui->confirmPopup);
        engine::Transform& popup = ui->confirmPopup->transform();
        Apart(popup, {"Panel/Ribbon", "Panel/Message", "Panel/YesButton", "Panel/NoButton"});
        for (const char* p : {"Panel/Message", "Panel/YesButton", "Panel/NoButton"})
            EXPECT_TRUE(BoxOf(At(popup, p)).Inside(BoxOf(At(popup, "Panel")))) << p;
        ui->OnBack();
        RunFor(0.2);
    }
    {
        SCOPED_TRACE("notice");
        auto* info = Tessaly::RateApp::InfoPopup::Create(ui->dialogCanvas.get());
        ASSERT_NE(info, nullptr);
        info->SetButton("k_ok").Show();
        RunFor(0.5);
        Words(info->gameObject());
        info->Close();
        RunFor(0.2);
    }
    {
        SCOPED_TRACE("settings");
        ui->ShowSettingDialog();
        RunFor(0.5);
        auto* dialog = ui->dialogCanvas->gameObject().GetComponentInChildren<SettingDialog>();
        ASSERT_NE(dialog, nullptr);
        Apart(*dialog->content,
              {"Ribbon", "CloseButton", "Sound", "Vibration", "Graphics", "Sensitivity", "PrivacyButton"});
        dialog->Close();
        RunFor(0.5);
    }
    {
        SCOPED_TRACE("rating");
        ui->ShowRateDialog();
        RunFor(0.2);
        auto* dialog = ui->dialogCanvas->gameObject().GetComponentInChildren<Tessaly::RateApp::RateDialog>();
        ASSERT_NE(dialog, nullptr);
        Apart(At(dialog->transform(), "Panel"), {"Ribbon", "Close", "Message", "Stars", "Submit"});
        EXPECT_TRUE(BoxOf(At(dialog->transform(), "Panel")).Inside(screen));
        dialog->Close();
        RunFor(0.2);
    }
    {
        SCOPED_TRACE("run");
        game->StartGame();
        RunFor(0.3);
        Apart(Hud(), {"PlayMenu/Progress", "CoinBar/CoinBack"});
        Apart(Hud(), {"PlayMenu/Progress/LevelBadge", "CoinBar/CoinBack"});
    }
    {
        SCOPED_TRACE("result, won");
        game->FinishGame(true);
        RunFor(2.2);
        // The test advertisements' own screens, in the game's language too (asked for here: the
        // game's own comes after the coins are collected, when its pacing lets it).
        auto& ads = runner->runtime().Get<engine::LocalAdsSdk>();
        engine::LocalAdsSdk::Config unpaced = ads.GetConfig();
        unpaced.interstitialPacing = {};
        ads.Configure(unpaced);
        ads.ShowInterstitial();
        RunFor(0.1);
        engine::GameObject* overlay = runner->runtime().Get<engine::LocalAdsOverlay>().Root();
        ASSERT_NE(overlay, nullptr);
        engine::GameObject& interstitial = At(overlay->transform(), "Interstitial").gameObject();
        const bool shown = ads.InterstitialShowing();
        interstitial.SetActive(true);
        Words(*overlay);
        interstitial.SetActive(shown);
        ads.CloseInterstitial();
        RunFor(2.0);  // the title has dropped in and the buttons have popped up
        const std::string win = "ResultPanel/WinGroup/";
        Apart(Hud(), {win + "WinText", win + "CoinPanel", win + "Multiplier", win + "RewardButton", win + "NextButton",
                      "CoinBar/CoinBack"});
        AboveTheBanner(Hud(), {win + "NextButton"});
    }
    {
        SCOPED_TRACE("rewarded video");
        auto& ads = runner->runtime().Get<engine::LocalAdsSdk>();
        ads.ShowRewardedVideo();
        RunFor(0.5);
        ASSERT_TRUE(ads.RewardedVideoShowing());
        Words(*runner->runtime().Get<engine::LocalAdsOverlay>().Root());
        ads.CloseRewardedVideo();
        RunFor(0.2);
    }
    {
        SCOPED_TRACE("gift box");
        ui->ShowGiftPanel();
        RunFor(1.5);
        auto* box = ui->dialogCanvas->gameObject().GetComponentInChildren<Tessaly::GiftBox::GiftBox>();
        ASSERT_NE(box, nullptr);
        std::vector<std::string> parts = {"Ribbon", "Message", "CoinBar"};
        for (int i = 0; i < box->gridContent->transform().ChildCount(); ++i)
            parts.push_back("Grid/Box" + std::to_string(i));
        Apart(box->transform(), parts);
        const auto* open = engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
        for (int i = 0; i < 3; ++i) box->GiftBoxOpen(i, open);
        RunFor(4.0);
        Apart(box->transform(), {"Ribbon", "Message", "CoinBar", "Grid", "Again", "Close"});
        AboveTheBanner(box->transform(), {"Close"});
        box->Close();
        RunFor(0.2);
    }
    {
        SCOPED_TRACE("result, failed");
        game->PlayAgain();
        RunFor(0.3);
        game->StartGame();
        game->FinishGame(false);
        RunFor(4.5);
        const std::string fail = "ResultPanel/FailGroup/";
        Apart(Hud(), {fail + "FailText", fail + "SkipButton", fail + "RetryButton", "CoinBar/CoinBack"});
        AboveTheBanner(Hud(), {fail + "RetryButton"});
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Size size : {Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{1080, 2340}, Size{1440, 3120}, Size{1536, 2048}})
        cases.push_back({"en", size});
    // A phone, a tall phone and a tablet: the canvas is the same on every phone of one shape.
    for (const std::string& language : testing_support::ShippedLanguages())
        if (language != "en")
            for (Size size : {Size{1080, 1920}, Size{1080, 2340}, Size{1536, 2048}}) cases.push_back({language, size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             std::string name = p.param.language + "_" + std::to_string(p.param.size.w) + "x" +
                                                std::to_string(p.param.size.h);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
