// The gift box in the real scenes: a won sixth level shows its result first, opens the gift box
// once the result's coins are collected, three opened boxes pay their prizes into the balance,
// and the advertisement comes only when the box is closed and the next level is up; the
// analytics file holds the level's start and end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/Resources.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/ui/SpriteAtlas.h"
#include "player/PlayerController.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {
void RunFor(HeadlessRunner& r, double seconds) {
    const double until = r.ScriptTime() + seconds;
    while (r.ScriptTime() < until) r.StepFrame();
}
}  // namespace

TEST(GiftBoxScene, AWonSixthLevelShowsItsResultThenTheGiftBoxThenTheAdvert) {
    if (!engine::Resources::LoadText("Lvl/lvl_6")) GTEST_SKIP() << "no level 6 shipped yet";
    std::remove(engine::LocalAnalyticsSdk::FilePath().c_str());
    HeadlessRunner runner(HeadlessOptions{});
    runner.Start();
    DatabaseLoader::Instance()->PlayerData()->SetCurrentLevel(6);  // before the play scene starts
    RunFor(runner, 3.0);
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->CurrentLevel(), 6);
    // The run itself is the rider's business (tested with the levels); here the level is won.
    auto& ads = runner.runtime().Get<engine::LocalAdsSdk>();
    engine::LocalAdsSdk::Config unpaced = ads.GetConfig();
    unpaced.interstitialPacing = {};  // the advertisement as soon as the game asks for one
    ads.Configure(unpaced);
    game->StartGame();
    game->FinishGame(true);
    RunFor(runner, 2.2);
    UIController* ui = UIController::Instance();
    auto giftBox = [&] { return ui->dialogCanvas->gameObject().GetComponentInChildren<Tessaly::GiftBox::GiftBox>(); };
    EXPECT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());
    EXPECT_EQ(giftBox(), nullptr) << "the level's own result comes first";
    EXPECT_FALSE(ads.InterstitialShowing());
    auto* data = DatabaseLoader::Instance()->PlayerData();
    EXPECT_EQ(data->CurrentLevel(), 7);
    ui->gameOver->NextButtonClick();
    RunFor(runner, 2.5);
    auto* box = giftBox();
    ASSERT_NE(box, nullptr) << "the gift box opens once the result's coins are collected";
    EXPECT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());
    EXPECT_EQ(game->CurrentLevel(), 6);
    EXPECT_FALSE(ads.InterstitialShowing());
    RunFor(runner, 3.0);  // the boxes are dealt
    const int before = data->Coin();
    const auto* open = engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
    int prizes = 0;
    for (int i = 0; i < 3; ++i) {
        box->GiftBoxOpen(i, open);
        prizes += box->prizeList.at(static_cast<size_t>(i)).value;
        RunFor(runner, 3.0);
    }
    EXPECT_EQ(data->LastGiftBoxIndex(), 6);
    EXPECT_EQ(data->Coin(), before + prizes);
    EXPECT_FALSE(ads.InterstitialShowing());
    box->Close();
    RunFor(runner, 0.2);
    EXPECT_EQ(giftBox(), nullptr);
    EXPECT_EQ(game->CurrentLevel(), 7) << "the next level comes once the box is closed";
    EXPECT_FALSE(ui->gameOver->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(ads.InterstitialShowing()) << "and the advertisement last";
    EXPECT_EQ(ads.interstitialsShown, 1);
    runner.Finish();

    std::ifstream in(engine::LocalAnalyticsSdk::FilePath());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("\"event\":\"level_start\""), std::string::npos) << all.str();
    EXPECT_NE(all.str().find("\"level\":6"), std::string::npos);
    EXPECT_NE(all.str().find("\"event\":\"level_end\""), std::string::npos);
}
