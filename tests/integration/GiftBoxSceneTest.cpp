// The gift box in the real scenes: a won sixth level opens it over the result panel, three
// opened boxes pay their prizes into the balance, and the analytics file holds the level's start
// and end.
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

TEST(GiftBoxScene, AWonSixthLevelOpensTheGiftBoxAndItsPrizesArePaid) {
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
    game->StartGame();
    game->FinishGame(true);
    RunFor(runner, 2.2);
    UIController* ui = UIController::Instance();
    EXPECT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());
    auto* box = ui->dialogCanvas->gameObject().GetComponentInChildren<Tessaly::GiftBox::GiftBox>();
    ASSERT_NE(box, nullptr) << "the gift box opens over the result panel";
    runner.runtime().Get<engine::LocalAdsSdk>().CloseInterstitial();
    auto* data = DatabaseLoader::Instance()->PlayerData();
    EXPECT_EQ(data->CurrentLevel(), 7);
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
    runner.Finish();

    std::ifstream in(engine::LocalAnalyticsSdk::FilePath());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("\"event\":\"level_start\""), std::string::npos) << all.str();
    EXPECT_NE(all.str().find("\"level\":6"), std::string::npos);
    EXPECT_NE(all.str().find("\"event\":\"level_end\""), std::string::npos);
}
