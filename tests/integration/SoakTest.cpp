// A long session in one process: the autoplay bot plays every shipped level in order through the
// game's own flow, and everything between two runs is done by tapping, as a player would: the
// rating dialog of every tenth level, the interstitial after a win, the gift box of every sixth
// level (three boxes opened, then closed) and Next on the result panel. Every level must be
// won; the balance must grow by exactly what the result and the gift box pay; the next level
// must be the one played and saved; and a level must leave nothing behind for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Input.h"
#include "engine/SaveFile.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsOverlay.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/RectTransform.h"
#include "level/EnviromentManager.h"
#include "player/PlayerController.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/giftbox/GiftItem.h"
#include "ui/rate/RateDialog.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {

// The shipped levels run from 1 to the first missing number; after the last the game falls back
// to level 1.
int LastLevel() {
    int n = 0;
    while (std::filesystem::exists(std::string(PENDLOW_SOURCE_RESOURCES) + "/Lvl/lvl_" + std::to_string(n + 1) + ".json"))
        ++n;
    return n;
}

class Session {
public:
    Session() : runner_(Options()) { runner_.Start(); }
    ~Session() { runner_.Finish(); }

    HeadlessRunner& Runner() { return runner_; }
    engine::Runtime& Runtime() { return runner_.runtime(); }

    // Steps frames, doing `each` after every one, until `done` or the game time is up.
    bool Until(double seconds, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const double until = runner_.ScriptTime() + seconds;
        while (runner_.ScriptTime() < until) {
            if (done()) return true;
            runner_.StepFrame();
            if (each) each();
        }
        return done();
    }

    void Tap(engine::Vector2 p) {
        auto& input = Runtime().Get<engine::InputSystem>();
        input.FingerDown(0, p);
        runner_.StepFrame();
        runner_.StepFrame();
        input.FingerUp(0, p);
        runner_.StepFrame();
    }
    void Tap(const engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    }

private:
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.seconds = 1e6;
        o.seeded = true;
        o.seed = 3;
        return o;
    }
    HeadlessRunner runner_;
};

int Descendants(const engine::Transform* t) {
    if (!t) return 0;
    int n = 1;
    for (int i = 0; i < t->ChildCount(); ++i) n += Descendants(t->GetChild(i));
    return n;
}

// Objects that are neither the level's own content nor kept in the pools: what a leak would make
// grow.
int ObjectsBesideTheLevel(engine::Runtime& rt, GameController& game) {
    int content = 0;
    for (const auto& group : {game.segmentGroup, game.obstacleGroup, game.cubeGroup, game.coinGroup, game.itemGroup,
                              game.waypointGroup})
        if (group) content += Descendants(group.get()) - 1;
    if (auto* env = Tessaly::Pendlow::EnviromentManager::Instance()) content += Descendants(&env->transform()) - 1;
    if (auto* pool = ObjectPooler::Instance()) {
        content += Descendants(&pool->transform()) - 1;
        // Popups and coin bursts kept for reuse.
        for (engine::GameObject* effect : pool->PooledEffects()) content += Descendants(&effect->transform());
    }
    return static_cast<int>(rt.ObjectCount()) - content;
}

template <typename T>
T* InDialogs() {
    UIController* ui = UIController::Instance();
    return ui && ui->dialogCanvas ? ui->dialogCanvas->gameObject().GetComponentInChildren<T>() : nullptr;
}

}  // namespace

TEST(Soak, TheBotPlaysEveryLevelInOneSessionThroughTheResultPanel) {
    const int kLastLevel = LastLevel();
    ASSERT_GE(kLastLevel, 2);
    Session s;
    ASSERT_TRUE(s.Until(10, [] { return GameController::Instance() && UIController::Instance(); }));
    GameController& game = *GameController::Instance();
    UIController& ui = *UIController::Instance();
    auto* data = DatabaseLoader::Instance()->PlayerData();
    ASSERT_TRUE(s.Until(3, [&] { return game.state == GameState::None && game.CurrentLevel() == 1; }));

    std::vector<int> beside;
    size_t poolHigh = 0;
    std::vector<size_t> replayPooled;
    // After the last level the game begins again at level 1; levels 1 and 2 are played once more,
    // with the pools already as large as the longest level made them.
    for (int run = 1; run <= kLastLevel + 2; ++run) {
        const int level = run <= kLastLevel ? run : run - kLastLevel;
        const int next = run == kLastLevel ? 1 : level + 1;
        SCOPED_TRACE("run " + std::to_string(run) + ", level " + std::to_string(level));
        ASSERT_EQ(game.CurrentLevel(), level);
        // The rating dialog of a tenth level is closed first, with its own button.
        s.Until(1, [] { return false; });
        if (auto* rate = InDialogs<Tessaly::RateApp::RateDialog>()) {
            const engine::RectTransform* close = nullptr;
            std::vector<engine::RectTransform*> rects;
            rate->gameObject().GetComponentsInChildren(rects);
            for (auto* r : rects)
                if (r->gameObject().Name() == "Close") close = r;
            ASSERT_NE(close, nullptr);
            s.Tap(*close);
            ASSERT_TRUE(s.Until(2, [] { return !InDialogs<Tessaly::RateApp::RateDialog>(); }));
        }
        beside.push_back(ObjectsBesideTheLevel(s.Runtime(), game));
        ObjectPooler* pool = ObjectPooler::Instance();
        const size_t pooled = pool->cubePooler.size() + pool->coinPooler.size();
        if (run > kLastLevel) replayPooled.push_back(pooled);
        poolHigh = std::max(poolHigh, pooled);
        const int balance = data->Coin();

        AutoplayBot bot;
        ASSERT_TRUE(s.Until(120, [&] { return game.state == GameState::Finish; }, [&] { bot.Step(s.Runtime()); }));
        ASSERT_TRUE(game.IsWin()) << "lost with " << game.player->CubeStack().size() << " cubes";
        const int paid = game.player->CoinCollected() * game.player->CoinMultiplier();

        // Between the runs: the interstitial, the gift box, then Next.
        ASSERT_TRUE(s.Until(3, [&] { return ui.gameOver->gameObject().ActiveInHierarchy(); }));
        EXPECT_EQ(data->CurrentLevel(), game.CurrentLevel() + 1) << "the next level is stored as the result shows";
        const int stored = data->CurrentLevel();
        const bool giftLevel = level % 6 == 0;  // and the gift box of a level is offered once
        bool sawGift = false;
        int nextTaps = 0, frames = 0;
        int prizes = 0;
        auto& ads = s.Runtime().Get<engine::LocalAdsSdk>();
        const bool through = s.Until(
            60, [&] { return game.state == GameState::None && game.CurrentLevel() == next; },
            [&] {
                if (ads.InterstitialShowing()) {
                    s.Tap(s.Runtime().Get<engine::LocalAdsOverlay>().CloseButtonPosition());
                } else if (auto* box = InDialogs<Tessaly::GiftBox::GiftBox>()) {
                    sawGift = true;
                    if (box->isLoading) return;
                    if (box->closeButton && box->closeButton->gameObject().ActiveInHierarchy()) {
                        for (const auto& prize : box->prizeList)
                            if (prize.opened) prizes += prize.value;
                        s.Tap(*box->closeButton);
                        return;
                    }
                    for (size_t i = 0; i < box->prizeList.size() && box->openNumber < 3; ++i) {
                        auto item = (*box->uiGiftBoxList)[i];
                        if (box->prizeList[i].opened || !item) continue;
                        s.Tap(engine::RectTransform::Of(item->gameObject()));
                        break;
                    }
                } else if (++frames % 60 == 0 && ui.gameOver->nextButton &&
                           ui.gameOver->nextButton->gameObject().ActiveInHierarchy()) {
                    s.Tap(engine::RectTransform::Of(ui.gameOver->nextButton->gameObject()));
                    ++nextTaps;
                }
            });
        ASSERT_TRUE(through) << "the result panel did not lead to the next level (gift box "
                             << (sawGift ? "shown" : "not shown") << ", Next tapped " << nextTaps << " times, state "
                             << static_cast<int>(game.state) << ", level " << game.CurrentLevel() << ")";
        EXPECT_EQ(sawGift, giftLevel);
        s.Until(3, [] { return false; });  // the flying coins land
        EXPECT_EQ(data->Coin(), balance + paid + prizes);
        std::printf("level %d: paid %d, prizes %d, balance %d, objects beside the level %d, pooled %zu\n", level,
                    paid, prizes, data->Coin(), beside.back(), pooled);

        // What the player has reached is on disk once the app goes to the background.
        s.Runtime().SendApplicationPause(true);
        auto saved = engine::SaveFile::TryLoad<Tessaly::Pendlow::PlayerDataWraper>(DatabaseLoader::KEY_DATA,
                                                                                 DatabaseLoader::SAVE_FILE);
        s.Runtime().SendApplicationPause(false);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->currentLevel, stored);
        EXPECT_EQ(saved->coin, data->Coin());
    }
    // Beside the level's content and the pools, a level leaves no object behind.
    for (size_t i = 1; i < beside.size(); ++i)
        EXPECT_EQ(beside[i], beside[0]) << "objects beside the level grew by run " << i + 1;
    ASSERT_EQ(replayPooled.size(), 2u);
    EXPECT_EQ(replayPooled[1], replayPooled[0]) << "a short level played again grew the pools";
}
