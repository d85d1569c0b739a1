// The real game killed at the moments around a finished run, and started again from the files a
// kill leaves on the device: half a second after the finish line, with the gift box up, right
// after a gift box opened, right after a rewarded skip. What the game showed as won or passed is
// there at the next start, and nothing is paid twice. Also the gift boxes after the levels come
// round again from level 1.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/DatabaseLoader.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/SpriteAtlas.h"
#include "flow/GameController.h"
#include "level/EnviromentManager.h"
#include "player/PlayerController.h"
#include "support/DataFiles.h"
#include "support/FreshLaunch.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"

using engine::run::HeadlessRunner;
using Tessaly::GiftBox::GiftBox;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

class KilledAndStartedAgain : public ::testing::Test {
protected:
    void Seed(int level, int coins, int lastGiftBox = 0) {
        PlayerDataWraper r;
        r.currentLevel = level;
        r.coin = coins;
        r.lastGiftBoxIndex = lastGiftBox;
        ASSERT_TRUE(engine::SaveFile::Save(DatabaseLoader::KEY_DATA, r, DatabaseLoader::SAVE_FILE));
    }
    // A new start of the game from the files in the data folder, up to its main menu.
    void Launch() {
        testing_support::FreshLaunch();
        Tessaly::Pendlow::EnviromentManager::ResetForTests();
        engine::run::HeadlessOptions o;
        o.seconds = 600;
        o.seeded = true;
        o.seed = 5;
        runner.emplace(o);
        runner->Start();
        while (runner->ScriptTime() < 15 && !(Game() && UIController::Instance() &&
                                              UIController::Instance()->mainMenu->gameObject().ActiveInHierarchy()))
            runner->StepFrame();
        ASSERT_TRUE(Game() && UIController::Instance()) << "the play scene never came";
        RunFor(0.5);  // the level is assembled on the scene's first frame
        ASSERT_FALSE(Game()->Path().empty());
    }
    // The game goes away as a kill takes it: the files stay as the last frame left them.
    void Kill() {
        const std::string dir = engine::platform::DataDir();
        const testing_support::DataFiles files = testing_support::FilesOf(dir);
        runner->Finish();  // whatever it saves on the way out is not what a kill leaves
        runner.reset();
        testing_support::Restore(dir, files);
    }
    void RunFor(double seconds) {
        const double until = runner->ScriptTime() + seconds;
        while (runner->ScriptTime() < until) runner->StepFrame();
    }
    // The run is won with 40 coins on the road and a factor of 5 on the bonus road: 200 to pay.
    void WinRun() {
        PlayerController& rider = *Game()->player;
        Game()->StartGame();
        rider._coinCollected = SafeInt(40);
        rider._coinMultiplier = SafeInt(6);
        ASSERT_EQ(rider.CoinMultiplier(), 5);
        Game()->FinishGame(true);
    }
    static GameController* Game() { return GameController::Instance(); }
    static Tessaly::Pendlow::PlayerData& Data() { return *DatabaseLoader::Instance()->PlayerData(); }
    static GiftBox* Box() { return UIController::Instance()->dialogCanvas->gameObject().GetComponentInChildren<GiftBox>(); }
    static bool PanelShown() { return UIController::Instance()->gameOver->gameObject().ActiveInHierarchy(); }
    void CloseInterstitial() { runner->runtime().Get<engine::LocalAdsSdk>().CloseInterstitial(); }

    std::optional<HeadlessRunner> runner;
};

bool Shipped(int level) { return engine::Resources::LoadText("Lvl/lvl_" + std::to_string(level)).has_value(); }

}  // namespace

TEST_F(KilledAndStartedAgain, HalfASecondAfterTheFinishLineTheWonLevelAndItsCoinsAreKept) {
    ASSERT_TRUE(Shipped(3));
    Seed(2, 100);
    Launch();
    WinRun();
    RunFor(0.5);
    ASSERT_FALSE(PanelShown()) << "the kill comes before the result panel";
    Kill();

    Launch();
    EXPECT_EQ(Game()->CurrentLevel(), 3);
    EXPECT_EQ(Data().CurrentLevel(), 3);
    EXPECT_EQ(Data().Coin(), 300);
    RunFor(3);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Data().Coin(), 300) << "nothing is paid twice";
    runner->Finish();
}

// The panel shown and collected with x3: the bonus is saved at the press, the coins' arrival adds
// nothing more to the save.
TEST_F(KilledAndStartedAgain, DuringTheFlightOfAnXThreeCollectTheBonusIsKept) {
    Seed(2, 100);
    Launch();
    WinRun();
    RunFor(2.1);
    ASSERT_TRUE(PanelShown());
    CloseInterstitial();
    UIController::Instance()->gameOver->X2RewardButton();
    RunFor(1.0);
    Kill();

    Launch();
    EXPECT_EQ(Data().Coin(), 100 + 600);
    EXPECT_EQ(Game()->CurrentLevel(), 3);
    RunFor(3);
    EXPECT_EQ(Data().Coin(), 700);
    runner->Finish();
}

// A sixth level won: its gift box is owed from the finish line until its first box opens, and a
// start after a kill offers it again; the prize of an opened box is kept, and the box is not
// offered once more.
TEST_F(KilledAndStartedAgain, AGiftBoxNotOpenedIsOfferedAgainAndAnOpenedOnesPrizeIsKept) {
    ASSERT_TRUE(Shipped(7));
    struct Moment {
        const char* name;
        double after;  // seconds after the finish line
    };
    for (const Moment m : {Moment{"before the gift box came", 0.5}, Moment{"with the gift box up", 3.5}}) {
        SCOPED_TRACE(m.name);
        Seed(6, 100);
        Launch();
        WinRun();
        RunFor(m.after);
        ASSERT_EQ(Box() != nullptr, m.after > 2);
        Kill();

        Launch();
        EXPECT_EQ(Game()->CurrentLevel(), 7);
        EXPECT_EQ(Data().Coin(), 300);
        ASSERT_NE(Box(), nullptr) << "the gift box of level 6 is offered again over the menu";
        EXPECT_FALSE(PanelShown());
        runner->Finish();
    }

    // Started with the owed box: one box opened, and the game killed as its animation begins.
    Launch();
    RunFor(3);  // the boxes are dealt
    GiftBox* box = Box();
    ASSERT_NE(box, nullptr);
    box->GiftBoxOpen(0, engine::Resources::Load<engine::SpriteAtlas>(GiftBox::OPEN_ATLAS));
    const int prize = box->prizeList.at(0).value;
    ASSERT_TRUE(box->prizeList[0].opened);
    runner->StepFrame();
    Kill();

    Launch();
    EXPECT_EQ(Data().Coin(), 300 + prize);
    EXPECT_EQ(Data().LastGiftBoxIndex(), 6);
    RunFor(1);
    EXPECT_EQ(Box(), nullptr) << "an opened gift box is not offered again";
    runner->Finish();
}

// Past the last level the levels start again at 1, and the gift box comes on the sixth again.
TEST_F(KilledAndStartedAgain, AfterTheLastLevelTheGiftBoxesComeRoundAgain) {
    int last = 1;
    while (Shipped(last + 1)) ++last;
    ASSERT_GE(last, 12);
    const int lastBox = last - last % 6;
    Seed(last, 0, lastBox);
    Launch();
    ASSERT_EQ(Game()->CurrentLevel(), last);
    Game()->StartGame();
    Game()->FinishGame(true);
    RunFor(2.1);
    CloseInterstitial();
    Game()->PlayNextLevel();
    EXPECT_EQ(Game()->CurrentLevel(), 1);
    for (int level = 1; level < 6; ++level) {
        Game()->StartGame();
        Game()->FinishGame(true);
        RunFor(2.1);
        ASSERT_EQ(Box(), nullptr) << "level " << level;
        CloseInterstitial();
        Game()->PlayNextLevel();
    }
    ASSERT_EQ(Game()->CurrentLevel(), 6);
    Game()->StartGame();
    Game()->FinishGame(true);
    RunFor(2.1);
    EXPECT_NE(Box(), nullptr) << "level 6 of the new round gives its gift box";
    EXPECT_EQ(Data().GiftBoxDue(), 6);
    runner->Finish();
}

// A lost level skipped through the rewarded video is passed as a win passes it, without coins,
// and a kill right after keeps it.
TEST_F(KilledAndStartedAgain, ALevelSkippedByTheRewardedVideoIsKept) {
    ASSERT_TRUE(Shipped(4));
    Seed(3, 100);
    Launch();
    Game()->StartGame();
    Game()->player->_coinCollected = SafeInt(40);
    Game()->FinishGame(false);
    RunFor(2.1);
    ASSERT_TRUE(PanelShown());
    RunFor(2);  // the video is loaded
    UIController::Instance()->gameOver->SkipButtonClick();
    while (Game()->CurrentLevel() == 3 && runner->ScriptTime() < 60) runner->StepFrame();
    ASSERT_EQ(Game()->CurrentLevel(), 4) << "the video granted its reward";
    EXPECT_EQ(Data().CurrentLevel(), 4);
    Kill();

    Launch();
    EXPECT_EQ(Game()->CurrentLevel(), 4);
    EXPECT_EQ(Data().Coin(), 100) << "a skip pays nothing";
    runner->Finish();
}
