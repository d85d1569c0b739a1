// The real scenes end to end, headless: the app opens on the loading scene, the play scene takes
// over with the main menu, a scripted touch starts level 1, the run ends on the result panel two
// seconds after the finish, and Next pays the coins into the balance that the next level's main
// menu shows.
#include <gtest/gtest.h>

#include <functional>

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/Extension.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {
bool StepUntil(HeadlessRunner& r, double limit, const std::function<bool()>& done) {
    while (r.ScriptTime() < limit) {
        if (done()) return true;
        r.StepFrame();
    }
    return done();
}
}  // namespace

TEST(WholeGame, LevelOneFromTheLoadingScreenToThePaidResult) {
    HeadlessOptions o;
    o.seconds = 90;
    o.seeded = true;
    o.seed = 5;
    o.script = engine::run::ParseInputScript(
        "3.0 touch began 540 600\n3.3 touch moved 600 600\n3.8 touch moved 520 600\n6.0 touch ended 520 600\n");
    HeadlessRunner runner(o);
    runner.Start();
    EXPECT_EQ(runner.runtime().ActiveScene()->Name(), "Loading");

    ASSERT_TRUE(StepUntil(runner, 2.9, [] { return GameController::Instance() != nullptr; }));
    StepUntil(runner, 2.9, [] { return false; });
    GameController* game = GameController::Instance();
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(runner.runtime().ActiveScene()->Name(), "Play");
    EXPECT_EQ(game->state, GameState::None);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy());

    ASSERT_TRUE(StepUntil(runner, 3.2, [&] { return game->state == GameState::Playing; }));
    EXPECT_FALSE(ui->mainMenu->gameObject().ActiveInHierarchy());

    ASSERT_TRUE(StepUntil(runner, 80, [&] { return game->state == GameState::Finish; }));
    ASSERT_TRUE(game->IsWin()) << "level 1 has nothing that can end a run early";
    const int coins = game->player->CoinCollected();
    const int multiplier = game->player->CoinMultiplier();
    EXPECT_GT(coins, 0);
    const double finishedAt = runner.ScriptTime();
    StepUntil(runner, finishedAt + 1.9, [] { return false; });
    EXPECT_FALSE(ui->gameOver->gameObject().ActiveInHierarchy());
    StepUntil(runner, finishedAt + 2.1, [] { return false; });
    EXPECT_TRUE(ui->gameOver->gameObject().ActiveInHierarchy());  // two seconds after the finish

    auto* data = DatabaseLoader::Instance()->PlayerData();
    EXPECT_EQ(data->CurrentLevel(), 2);
    const int before = data->Coin();
    runner.runtime().Get<engine::LocalAdsSdk>().CloseInterstitial();
    ui->gameOver->NextButtonClick();
    StepUntil(runner, runner.ScriptTime() + 3, [] { return false; });
    EXPECT_EQ(data->Coin(), before + coins * multiplier);
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(game->state, GameState::None);
    EXPECT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy());
    EXPECT_EQ(ui->coinText->text, Extension::KiloFormat(data->Coin()));
    runner.Finish();
    for (const auto& line : engine::Debug::Lines())
        EXPECT_NE(line.level, engine::Debug::Level::Error) << line.text;
}
