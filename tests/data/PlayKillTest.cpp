// The game killed at any moment of play keeps every finished run and every coin it has shown as
// won. The real game runs headless through a stretch of three runs (levels 5 to 7) with two
// upgrades, a shop purchase, a pause on the result panel, the gift box of level 6 with its three
// boxes opened, and a collect with the x3 button; at random frames of it (and at every press and
// opening) a forked copy of the game carries on and is killed with SIGKILL a moment later. After
// each kill the saved record must be the progress of the last frame the copy finished, or of the
// frame it was in: the next level and the run's coins from the frame the run ended, the x3 bonus
// from its press, a prize from its box's opening; never a total paid twice. PENDLOW_KILL_ROUNDS
// asks for more kills than the 500 of a normal run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "AutoplayBot.h"
#include "support/DataFiles.h"
#include "data/DatabaseLoader.h"
#include "engine/Input.h"
#include "engine/SaveFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "flow/GameController.h"
#include "engine/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "player/PlayerController.h"
#include "shop/ShopManager.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"

using engine::run::HeadlessRunner;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

int g_writes = 0;
void CountWrite() { ++g_writes; }

// Plays the stretch one frame at a time; the same calls in the same frames in every copy of
// the game, so a forked copy goes the way the original will.
class Stretch {
public:
    Stretch(HeadlessRunner& r, int level, int coins) : r_(r), level_(level), granted_(coins) {}
    bool Done() const { return run_ >= 3; }
    // The moments a reward was granted: the x3 press and the gift box's openings.
    int Presses() const { return presses_; }
    int Openings() const { return openings_; }
    // True after a frame that granted something: the caller kills copies right there.
    bool Granted() const { return grantedNow_; }
    std::string Where() const {
        return "run " + std::to_string(run_) + " phase " + std::to_string(static_cast<int>(phase_)) + " at " +
               std::to_string(r_.ScriptTime()) + " s";
    }

    void Frame() {
        grantedNow_ = false;
        GameController* game = GameController::Instance();
        const bool playing = game && game->state == GameState::Playing;
        Drive();
        r_.StepFrame();
        // The frame the run is won in grants its total and the next level.
        if (playing && game->state == GameState::Finish && game->IsWin()) {
            const PlayerController& rider = *game->player;
            granted_ = DatabaseLoader::Instance()->PlayerData()->Coin() + rider.CoinCollected() * rider.CoinMultiplier();
            level_ = game->CurrentLevel() + 1;
            pending_ = true;
        }
    }

    // What the save store must have written by the end of the last frame: the progress in
    // memory, with the coins and the level as the game has shown them won.
    PlayerDataWraper Promised() {
        const auto* data = DatabaseLoader::Instance()->PlayerData();
        // Nothing is granted and unpaid outside the result panel and the gift box: the balance in
        // memory is the player's.
        if (!pending_) granted_ = data->Coin();
        EXPECT_LE(data->Coin(), granted_) << "paid more than was granted, " << Where();
        PlayerDataWraper r = DatabaseLoader::Instance()->CreateRecord();
        r.coin = granted_;
        r.currentLevel = level_;
        return r;
    }

private:
    std::optional<AutoplayBot> bot_;
    enum class Phase { Menu, Shop, Playing, Result, Gift, Paid };

    void Drive() {
        GameController* game = GameController::Instance();
        UIController* ui = UIController::Instance();
        if (!game || !ui || !DatabaseLoader::Instance() || Done()) return;
        const double now = r_.ScriptTime();
        auto& input = r_.runtime().Get<engine::InputSystem>();
        switch (phase_) {
            case Phase::Menu:
                if (touched_) {  // the touch of the frame before started the run
                    input.FingerUp(0, {540, 900});
                    bot_.emplace();
                    Enter(Phase::Playing, now);
                    return;
                }
                if (game->state != GameState::None) return;
                if (since_ < 0) since_ = now;
                if (now - since_ > 0.3 && !acted_) {
                    acted_ = true;
                    if (run_ == 0) ui->UpgradeCubeBonus();
                    if (run_ == 1) ui->UpgradeCoinBonus();
                    if (run_ == 2) {
                        ui->OpenShop();
                        Enter(Phase::Shop, now);
                        return;
                    }
                }
                if (now - since_ > 0.6) {
                    touched_ = true;
                    input.FingerDown(0, {540, 900});
                }
                return;
            case Phase::Shop:
                if (ShopManager* shop = r_.runtime().FindObjectOfType<ShopManager>()) {
                    if (now - since_ > 0.5 && !bought_) {
                        bought_ = true;
                        shop->UnlockButtonClick();
                    } else if (bought_ && now - since_ > 0.8) {
                        shop->Close();
                        phase_ = Phase::Menu;
                        since_ = now;
                    }
                }
                return;
            case Phase::Playing:
                // The autoplay bot steers (the same calls in every copy), to the finish or into
                // whatever stops the rider.
                if (game->state == GameState::Finish) {
                    bot_.reset();
                    Enter(Phase::Result, now);
                    return;
                }
                if (bot_) bot_->Step(r_.runtime());
                return;
            case Phase::Result:
                if (!ui->gameOver->gameObject().ActiveInHierarchy()) return;
                r_.runtime().Get<engine::LocalAdsSdk>().CloseInterstitial();
                if (run_ == 1 && !paused_) {  // away and back while the total is unpaid
                    paused_ = true;
                    r_.runtime().SendApplicationPause(true);
                    r_.runtime().SendApplicationPause(false);
                    return;
                }
                if (r_.runtime().FindObjectOfType<Tessaly::GiftBox::GiftBox>()) {
                    Enter(Phase::Gift, now);
                    return;
                }
                if (game->IsWin()) {
                    EXPECT_EQ(granted_ - DatabaseLoader::Instance()->PlayerData()->Coin(),
                              ui->gameOver->coinEarned.GetValue())
                        << "the panel shows the total granted at the finish line, " << Where();
                    if (run_ == 1) {  // the x3 bonus is granted by the press
                        granted_ += 2 * ui->gameOver->coinEarned.GetValue();
                        ui->gameOver->X2RewardButton();
                        ++presses_;
                        grantedNow_ = true;
                    } else {
                        ui->gameOver->NextButtonClick();
                    }
                } else {
                    ui->gameOver->RetryButtonClick();
                }
                Enter(Phase::Paid, now);
                return;
            case Phase::Gift: {
                // Three boxes opened one after another, then the way out once it shows.
                auto* box = r_.runtime().FindObjectOfType<Tessaly::GiftBox::GiftBox>();
                if (!box) {
                    Enter(Phase::Result, now);
                    return;
                }
                if (box->isLoading || now - since_ < 0.6) return;
                since_ = now;
                if (box->openNumber < 3) {
                    const auto* atlas = engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
                    const auto i = static_cast<size_t>(box->openNumber);
                    box->GiftBoxOpen(box->openNumber, atlas);
                    if (box->prizeList.at(i).opened) {  // a prize is granted by its box's opening
                        granted_ += box->prizeList[i].value;
                        ++openings_;
                        grantedNow_ = true;
                    }
                } else if (box->closeButton && box->closeButton->gameObject().ActiveInHierarchy()) {
                    box->Close();
                }
                return;
            }
            case Phase::Paid:
                if (game->state != GameState::None) return;
                EXPECT_EQ(DatabaseLoader::Instance()->PlayerData()->Coin(), granted_)
                    << "the balance is what was granted, once, " << Where();
                pending_ = false;
                ++run_;
                acted_ = touched_ = false;
                Enter(Phase::Menu, -1);
                return;
        }
    }
    void Enter(Phase p, double now) {
        phase_ = p;
        since_ = now;
    }

    HeadlessRunner& r_;
    Phase phase_ = Phase::Menu;
    double since_ = -1;
    int run_ = 0;
    bool acted_ = false, touched_ = false, bought_ = false, paused_ = false;
    // The level and the coins the game has shown as the player's; pending while a won total or a
    // prize may still be on its way into the balance in memory.
    int level_;
    int granted_;
    bool pending_ = false, grantedNow_ = false;
    int presses_ = 0, openings_ = 0;
};

std::optional<PlayerDataWraper> OnDisk() {
    return engine::SaveFile::TryLoad<PlayerDataWraper>(DatabaseLoader::KEY_DATA, DatabaseLoader::SAVE_FILE);
}

using testing_support::FilesOf;
using testing_support::Restore;

using Clock = std::chrono::steady_clock;

}  // namespace

TEST(PlayKill, KilledAtAnyMomentOfPlayKeepsEveryFinishedRunAndPaysOnce) {
    setenv("PENDLOW_AUDIO", "off", 1);  // no sound thread to be caught mid-lock by a fork
    const std::string dir = engine::platform::DataDir();
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
    PlayerDataWraper start;
    start.coin = 12000;  // enough for the upgrades and one shop item
    start.currentLevel = 5;  // the second run is the sixth level, which gives a gift box
    ASSERT_TRUE(engine::SaveFile::Save(DatabaseLoader::KEY_DATA, start, DatabaseLoader::SAVE_FILE));
    engine::platform::SetAfterWriteHook(&CountWrite);

    engine::run::HeadlessOptions o;
    o.seconds = 600;
    o.fps = 20;
    o.seeded = true;
    o.seed = 19;
    HeadlessRunner runner(o);
    runner.Start();
    Stretch stretch(runner, start.currentLevel, start.coin);
    while (!DatabaseLoader::Instance() || !UIController::Instance()) runner.StepFrame();
    DatabaseLoader::Instance()->SaveData();  // the seed record in the store's own form

    int rounds = 500;
    if (const char* n = std::getenv("PENDLOW_KILL_ROUNDS")) rounds = std::max(rounds, std::atoi(n));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    // The promised record of every frame, from the one the copies are made at on.
    std::vector<PlayerDataWraper> promised{stretch.Promised()};
    std::map<std::string, std::string> files = FilesOf(dir);
    struct Check {
        size_t frame;  // the last frame the copy finished
        PlayerDataWraper stored;
    };
    std::vector<Check> checks;
    int rounds_done = 0, killedInFrame = 0;
    double frameSeconds = 0.001;
    const int expectedFrames = 1800;  // about the length of the stretch at 20 frames a second

    // One copy of the game at frame `at`, carried on and killed a moment later; false if the
    // round could not be made or left no readable save.
    auto killCopy = [&](size_t at) -> bool {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            close(pipeFds[0]);
            for (uint32_t done = 1; done < 2000; ++done) {
                stretch.Frame();
                if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(2);
            }
            _exit(0);
        }
        close(pipeFds[1]);
        // Kills land in the first few frames of the copy, saves and all.
        std::uniform_real_distribution<double> delay(0.0, 4 * frameSeconds + 0.002);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        if (waitpid(child, &status, 0) != child) return false;
        uint32_t finished = 0, n = 0;
        while (read(pipeFds[0], &n, sizeof n) == sizeof n) finished = n;
        close(pipeFds[0]);
        killedInFrame += finished > 0;

        std::optional<PlayerDataWraper> stored;
        try {
            stored = OnDisk();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "killed after frame " << at + finished << ": the save cannot be read: " << e.what();
        }
        if (!stored) return false;
        checks.push_back({at + finished, *stored});
        Restore(dir, files);
        ++rounds_done;
        return true;
    };

    while (!stretch.Done() && promised.size() < 12000) {
        const int writes = g_writes;
        const auto t0 = Clock::now();
        stretch.Frame();
        frameSeconds = 0.9 * frameSeconds + 0.1 * std::chrono::duration<double>(Clock::now() - t0).count();
        promised.push_back(stretch.Promised());
        if (g_writes != writes) files = FilesOf(dir);
        const size_t at = promised.size() - 1;

        // Copies at this frame: as many as spread the rounds left over the frames expected to be
        // left, and a few more right after a press or an opening granted something.
        const double share =
            static_cast<double>(rounds - rounds_done) / std::max<int>(1, expectedFrames - static_cast<int>(at));
        const int copies = static_cast<int>(share) + 4 * stretch.Granted() +
                           (std::uniform_real_distribution<double>(0, 1)(rng) < share - static_cast<int>(share));
        for (int c = 0; c < copies; ++c) ASSERT_TRUE(killCopy(at));
    }
    // Rounds the stretch did not make room for are made at its end, on the next level's menu.
    while (rounds_done < rounds) ASSERT_TRUE(killCopy(promised.size() - 1));
    ASSERT_TRUE(stretch.Done()) << "the stretch of play did not come to its end: " << stretch.Where();
    // Copies made near the end ran on a little past it: the original follows them there.
    size_t furthest = 0;
    for (const Check& c : checks) furthest = std::max(furthest, c.frame + 1);
    while (promised.size() <= furthest) {
        stretch.Frame();
        promised.push_back(stretch.Promised());
    }
    runner.Finish();
    engine::platform::SetAfterWriteHook(nullptr);

    // Each kill left the record of the last frame its copy finished, or of the frame under way.
    for (const Check& c : checks) {
        ASSERT_LT(c.frame + 1, promised.size());
        const bool ok = c.stored == promised[c.frame] || c.stored == promised[c.frame + 1];
        ASSERT_TRUE(ok) << "killed after frame " << c.frame << ": stored coin " << c.stored.coin << " level "
                        << c.stored.currentLevel << ", promised coin " << promised[c.frame].coin << " level "
                        << promised[c.frame].currentLevel;
    }
    EXPECT_GE(rounds_done, 500);
    // The stretch did what it says: three levels passed, money earned, spent on two upgrades and an
    // item, a gift box opened and an x3 collected.
    EXPECT_EQ(stretch.Openings(), 3);
    EXPECT_EQ(stretch.Presses(), 1);
    const PlayerDataWraper& end = promised.back();
    EXPECT_EQ(end.currentLevel, 8);
    EXPECT_EQ(end.lastGiftBoxIndex, 6);
    EXPECT_EQ(end.giftBoxDue, 0);
    EXPECT_EQ(end.cubeLvl, 2);
    EXPECT_EQ(end.coinLvl, 2);
    EXPECT_GT(end.cubeBuy.value_or(std::vector<std::string>{}).size() +
                  end.characterBuy.value_or(std::vector<std::string>{}).size() +
                  end.hatBuy.value_or(std::vector<std::string>{}).size(),
              3u);
    std::printf("%d kills over %zu frames (%.2f ms a frame), %d in the copy's own frames\n", rounds_done,
                promised.size(), frameSeconds * 1000, killedInFrame);
}
