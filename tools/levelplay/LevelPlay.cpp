#include "LevelPlay.h"

#include <filesystem>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/platform/FileSystem.h"
#include "level/EnviromentManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "engine/platform/HeadlessRunner.h"
#include "player/PlayerController.h"
#include "player/WaypointMove.h"
#include "ui/UIController.h"
#include "ui/rate/RateDialog.h"

namespace levelplay {

namespace {
// Each run starts as a fresh install would: no managers of an earlier run, no saved progress.
void FreshStart() {
    AdsManager::ResetForTests();
    AnalyticsManager::ResetForTests();
    CharacterSpawner::ResetForTests();
    DatabaseLoader::ResetForTests();
    Tessaly::Pendlow::EnviromentManager::ResetForTests();
    GameController::ResetForTests();
    ObjectPooler::ResetForTests();
    UIController::ResetForTests();
    static int runs = 0;
    static const std::string base = engine::platform::DataDir();
    const std::filesystem::path dir = std::filesystem::path(base) / ("run-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    engine::platform::SetDataDir(dir.string());
}

// The tenth levels open the rating dialog over the menu; a player would close it first.
void CloseDialogs() {
    UIController* ui = UIController::Instance();
    if (!ui || !ui->dialogCanvas) return;
    std::vector<Tessaly::RateApp::RateDialog*> dialogs;
    ui->dialogCanvas->gameObject().GetComponentsInChildren(dialogs);
    for (auto* d : dialogs) d->Close();
}
}  // namespace

LevelRunResult PlayLevel(int level, const LevelDriver& driver, double limitSeconds) {
    FreshStart();
    engine::platform::HeadlessOptions o;
    o.seconds = limitSeconds + 10;
    o.seeded = true;
    o.seed = 11;
    engine::platform::HeadlessRunner runner(o);
    runner.Start();
    LevelRunResult result;
    result.level = level;
    while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
    GameController* game = GameController::Instance();
    if (!game) return result;
    runner.StepFrame();
    if (level != game->CurrentLevel()) {
        game->currentLevel = level - 1;
        game->PlayNextLevel();
    }
    runner.StepFrame();
    CloseDialogs();
    if (game->CurrentLevel() != level) return result;
    result.started = true;
    const double begin = runner.ScriptTime();
    double playStart = -1;
    while (runner.ScriptTime() - begin < limitSeconds) {
        runner.StepFrame();
        if (game->state == GameState::Playing && playStart < 0) playStart = runner.ScriptTime();
        if (game->state == GameState::Finish) break;
        driver(runner.runtime(), runner.ScriptTime() - begin);
    }
    result.finished = game->state == GameState::Finish;
    result.won = game->IsWin();
    result.runSeconds = playStart < 0 ? 0 : runner.ScriptTime() - playStart;
    if (PlayerController* p = game->player.get()) {
        result.coins = p->CoinCollected();
        result.multiplier = p->CoinMultiplier();
        result.stack = static_cast<int>(p->CubeStack().size());
        result.riderPosition = p->transform().Position();
        result.riderOffset = p->transform().LocalPosition().x;
        // The follower stops at its last waypoint, the end of the bonus road, only when the stack
        // lasted every row; a win on the last cube stops it on the road.
        if (const Norvik::WaypointMove* w = p->waypointMove.get())
            result.rodeToEnd = result.won && !w->isMoving && w->_mTargetIndex >= static_cast<int>(w->waypoints.size());
    }
    runner.Finish();
    return result;
}

}  // namespace levelplay
