// The result panel of the shipped HUD: labels, the pop-in of its buttons, the coin bursts and
// the single payment, and a lost run's options.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/GameOver.h"
#include "ui/HudFixture.h"

using namespace testing_support;

// Plays the result panel from Show to the next level on the shipped HUD. Show takes whether the
// run was won, its coins and its multiplier, and a won run's total is the product of the last two.
// A collect button then locks both buttons and sends coins flying as children of the popup canvas;
// the money is credited when the last one lands, and the game leaves the Finish state about a
// quarter of a second later. The tests therefore read balance, coin count and game state just
// before and just after those moments.
class GameOverTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeHud();
        panel = ui->gameOver.get();
        // The panel belongs to a finished run; starting from Finish also lets a test see the move
        // to the next level as a change to None.
        game->state = GameState::Finish;
    }
    int FlyingCoins() { return ui->popupCanvas->ChildCount(); }
    GameOver* panel = nullptr;
};

TEST_F(GameOverTest, WonRunShowsTheTotalAndThreeTimesIt) {
    panel->Show(true, 40, 5);
    EXPECT_TRUE(Shown("ResultPanel/WinGroup"));
    EXPECT_FALSE(Shown("ResultPanel/FailGroup"));
    EXPECT_EQ(panel->coinText->text, "+200");
    EXPECT_EQ(panel->rewardBtnText->text, "+600");
    EXPECT_EQ(panel->rewardMultiplier->text, "x3");
    EXPECT_EQ(TextOf("ResultPanel/WinGroup/Multiplier"), "x5");
    const auto& keys = panel->winMessageKey;
    EXPECT_GE(keys.size(), 4u);
    // Show picks one of several messages, so a test can only require that the term is among them.
    EXPECT_NE(std::find(keys.begin(), keys.end(), panel->winText->Term()), keys.end());
    EXPECT_NE(TextOf("ResultPanel/WinGroup/WinText"), panel->winText->Term()) << "the term has a text";

    panel->Show(true, 12345, 1);
    EXPECT_EQ(panel->coinText->text, "+12K");
    // Tripled before it is shortened: 3 x 12345 is 37035, shown as 37K, where three times the
    // shortened 12K would give 36K.
    EXPECT_EQ(panel->rewardBtnText->text, "+37K");
}

TEST_F(GameOverTest, ButtonsPopInFromNothingAndTheTitleDropsIn) {
    panel->Show(true, 10, 2);
    EXPECT_EQ(panel->x2RewardBtn->transform().LocalScale().x, 0);
    EXPECT_EQ(panel->nextButton->transform().LocalScale().x, 0);
    auto& title = engine::RectTransform::Of(panel->winText->gameObject());
    EXPECT_EQ(title.AnchoredPosition().y, 200);
    RunFor(1.0f);
    EXPECT_NEAR(panel->x2RewardBtn->transform().LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(title.AnchoredPosition().y, 620, 0.01f);
    // The buttons are staggered: one second in, the reward button is at full size while Next is
    // still growing.
    EXPECT_LT(panel->nextButton->transform().LocalScale().x, 1);
    RunFor(0.75f);
    EXPECT_NEAR(panel->nextButton->transform().LocalScale().x, 1, 1e-4);
}

TEST_F(GameOverTest, NextPaysTheTotalOnceAfterTheTenCoinBurst) {
    SetCoins(50);
    panel->Show(true, 40, 5);
    RunFor(2.0f);
    panel->NextButtonClick();
    // Neither a second click nor the other button may start a burst or a payment of its own: the
    // count stays at 10 coins and the balance below rises by 200 once.
    panel->NextButtonClick();
    panel->X2RewardButton();
    EXPECT_FALSE(panel->nextButton->interactable);
    EXPECT_FALSE(panel->x2RewardBtn->interactable);
    EXPECT_EQ(FlyingCoins(), 10);
    RunFor(1.95f);
    // Nothing is credited while a coin is still in the air, even though earlier ones have landed.
    // The whole 200 arrives in one step within the next tenth of a second.
    EXPECT_EQ(Player().Coin(), 50);
    EXPECT_GT(FlyingCoins(), 0);
    RunFor(0.1f);
    EXPECT_EQ(Player().Coin(), 250);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(TextOf("CoinBar/CoinText"), "250");
    // The earned amount is emptied with the payment, so nothing is left that a later call could
    // pay again.
    EXPECT_EQ(panel->coinEarned.GetValue(), 0);
    // The next level follows a quarter of a second later.
    EXPECT_EQ(game->state, GameState::Finish);
    RunFor(0.3f);
    EXPECT_EQ(game->state, GameState::None);
    EXPECT_EQ(Player().Coin(), 250);
}

TEST_F(GameOverTest, RewardPaysThreeTimesAfterTheFifteenCoinBurst) {
    panel->Show(true, 40, 5);
    // The total is noted in the save as unpaid as soon as the panel shows, before a button is
    // pressed.
    EXPECT_EQ(DatabaseLoader::Instance()->UnpaidRunTotal(), 200);
    panel->X2RewardButton();
    panel->NextButtonClick();
    EXPECT_EQ(DatabaseLoader::Instance()->UnpaidRunTotal(), 600) << "the save counts the bonus in from the press";
    EXPECT_EQ(FlyingCoins(), 15);
    // Five more coins than Next's burst make it half a second longer, so the payment falls between
    // 2.45 and 2.55 s instead of 1.95 and 2.05 s.
    RunFor(2.45f);
    EXPECT_EQ(Player().Coin(), 0);
    RunFor(0.1f);
    EXPECT_EQ(Player().Coin(), 600);
    // Cleared as the balance rises: left standing, the 600 would be both in the purse and still
    // owed.
    EXPECT_EQ(DatabaseLoader::Instance()->UnpaidRunTotal(), 0);
}

TEST_F(GameOverTest, CoinsFlyOutOfThePanelAndIntoTheCoinIcon) {
    // A sound longer than the burst: every later arrival finds it playing.
    panel->audioSource->clip = engine::Resources::Load<engine::AudioClip>("Sounds/menu_music_loop");
    // Sounds played before this point would otherwise be counted at the end.
    rt->Get<engine::AudioSystem>().ClearPlaybacks();
    panel->Show(true, 40, 5);
    panel->NextButtonClick();
    auto& first = *ui->popupCanvas->GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    auto& last = *ui->popupCanvas->GetChild(9)->gameObject().GetComponent<engine::RectTransform>();
    const engine::Vector2 canvas = ui->gameOver->popupCanvas->Size();
    // The coins start 30 units inside the left edge of the coin panel. Half the canvas is added
    // because the panel's position is measured from the canvas centre and the coins' from its
    // corner.
    const engine::Vector2 start{
        canvas.x * 0.5f + panel->coinPanel->AnchoredPosition().x - panel->coinPanel->Size().x * 0.5f + 30,
        canvas.y * 0.5f + panel->coinPanel->AnchoredPosition().y};
    EXPECT_EQ(first.AnchoredPosition(), start);
    RunFor(0.35f);
    // A coin first scatters, at most 150 units from its start, and only then heads for the icon.
    EXPECT_LE((first.AnchoredPosition() - start).Magnitude(), 150.01f);
    EXPECT_EQ(last.AnchoredPosition(), start) << "the last coin leaves 0.9 s after the first";
    // 1.98 s since the click, just short of the landing at about 2 s. Landed coins are destroyed,
    // so a later look would use a reference to a coin that is gone; the 3 units below allow for
    // the distance still to fly.
    RunFor(1.63f);
    const engine::Vector3 icon = WorldCentre(*ui->coinTarget);
    const engine::Vector3 c = WorldCentre(last);
    EXPECT_NEAR(c.x, icon.x, 3);
    EXPECT_NEAR(c.y, icon.y, 3);
    // Arrivals start the sound only when it is not already playing.
    int plays = 0;
    // Counted by source, as other sounds of the HUD may be in the same list.
    for (const auto& p : rt->Get<engine::AudioSystem>().Playbacks())
        if (p.source.get() == panel->audioSource.get()) ++plays;
    EXPECT_EQ(plays, 1);
}

TEST_F(GameOverTest, ZeroCoinsStillBurstAndMoveOn) {
    panel->Show(true, 0, 4);
    EXPECT_EQ(panel->coinText->text, "+0");
    EXPECT_EQ(panel->rewardBtnText->text, "+0");
    panel->NextButtonClick();
    // The move to the next level follows the burst, so a run worth nothing needs its burst too, or
    // the player would be stuck on the panel.
    EXPECT_EQ(FlyingCoins(), 10);
    // About 2 s of burst and a quarter of a second of waiting, with a little to spare.
    RunFor(2.3f);
    EXPECT_EQ(Player().Coin(), 0);
    EXPECT_EQ(game->state, GameState::None);
}

TEST_F(GameOverTest, ShowingAgainAcceptsCollectClicksAgain) {
    panel->Show(true, 10, 1);
    panel->NextButtonClick();
    RunFor(2.5f);
    // The same panel object is hidden and shown again, so the lock set by the first collect click
    // has to be lifted by Show.
    ui->HideFinishPanel();
    EXPECT_FALSE(Shown("ResultPanel"));
    panel->Show(true, 7, 1);
    EXPECT_FALSE(panel->isClamped);
    EXPECT_TRUE(panel->nextButton->interactable);
    panel->NextButtonClick();
    RunFor(2.1f);
    // 10 from the first showing and 7 from the second: each is paid once, and the first total does
    // not leak into the second.
    EXPECT_EQ(Player().Coin(), 17);
}

TEST_F(GameOverTest, LostRunPaysNothing) {
    SetCoins(30);
    // Coins and multiplier are passed as for a won run worth 200, so it is the lost flag alone
    // that keeps them from being paid.
    panel->Show(false, 40, 5);
    EXPECT_FALSE(Shown("ResultPanel/WinGroup"));
    EXPECT_TRUE(Shown("ResultPanel/FailGroup"));
    RunFor(1.0f);
    EXPECT_NEAR(panel->skipButton->transform().LocalScale().x, 1, 1e-4);
    EXPECT_EQ(panel->retryButton->transform().LocalScale().x, 0) << "Retry waits a second after Skip";
    panel->RetryButtonClick();
    // No burst to wait for: a retry leaves the Finish state within the call.
    EXPECT_EQ(game->state, GameState::None);
    // Longer than either burst, so a payment that was merely late would show up.
    RunFor(3);
    EXPECT_EQ(Player().Coin(), 30);
}

// On phones of other widths the burst still starts on the panel and ends on the coin icon.
TEST_F(HudTest, CoinBurstLandsOnTheCoinIconAtAnyScreenWidth) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1440, 2560}}) {
        // Set before the HUD is made, so that it is built for this screen.
        rt->SetScreenSize(w, h);
        MakeHud();
        GameOver& panel = *ui->gameOver;
        panel.Show(true, 10, 1);
        Step();
        panel.X2RewardButton();
        // Child 14 is the last of the fifteen coins. It has not set off yet, so its place is still
        // the start of the burst; the reward burst starts on its button, not at the coin panel as
        // Next's does.
        auto& last = *ui->popupCanvas->GetChild(14)->gameObject().GetComponent<engine::RectTransform>();
        const engine::Vector3 button = WorldCentre(engine::RectTransform::Of(panel.x2RewardBtn->gameObject()));
        const engine::Vector3 start = WorldCentre(last);
        EXPECT_NEAR(start.x, button.x, 0.5f) << w;
        EXPECT_NEAR(start.y, button.y, 0.5f) << w;
        // Just before the last coin lands at about 2.5 s and is destroyed.
        RunFor(2.48f);
        const engine::Vector3 icon = WorldCentre(*ui->coinTarget);
        const engine::Vector3 end = WorldCentre(last);
        EXPECT_NEAR(end.x, icon.x, 2) << w;
        EXPECT_NEAR(end.y, icon.y, 2) << w;
        // Lets the payment and the move to the next level finish while the HUD they use still
        // exists.
        RunFor(0.3f);
        // Removed at once, so the next screen size does not start with two HUDs.
        engine::DestroyImmediate(ui->gameObject());
    }
}
