/*
 * Plays levels of the game without a window and reports how they ended. Both ways in, a single
 * level or a level with replays, call FreshStart first, then start a seeded runner, wait for the
 * play scene's controllers and put the wanted level on the road. From there they step frame by
 * frame, handing control to the caller's driver until the run finishes or its time is up. The
 * process-wide run folder record gives successive runs separate player folders.
 */
#include "LevelPlay.h"

#include <filesystem>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/sdk/LocalAdsOverlay.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "level/EnviromentManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "engine/run/HeadlessRunner.h"
#include "player/PlayerController.h"
#include "player/WaypointMove.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/rate/RateDialog.h"

namespace levelplay {

namespace {
// Where the runs' player folders go: below the data folder in use at the first run, or below
// the one a worker process was given.
struct RunsFolder {
    std::string base;
    int runs = 0;
};
// One record for the whole process, kept between calls so that the run number goes on counting.
RunsFolder& Runs() {
    static RunsFolder folder;
    return folder;
}
}  // namespace

void PlayBelow(const std::string& folder) {
    // The count restarts too, so the next FreshStart uses run-1 below the new folder.
    Runs() = RunsFolder{folder, 0};
    engine::platform::SetDataDir(folder);
}

// Each run starts as a fresh install would: no managers of an earlier run, no saved progress.
void FreshStart() {
    // The managers go before a new runner starts: the start-up loops below take a non-null
    // Instance() as the sign that the play scene is up, and one left from an earlier run would end
    // the wait too soon.
    AdsManager::ResetForTests();
    AnalyticsManager::ResetForTests();
    CharacterSpawner::ResetForTests();
    DatabaseLoader::ResetForTests();
    Tessaly::Pendlow::EnviromentManager::ResetForTests();
    GameController::ResetForTests();
    ObjectPooler::ResetForTests();
    UIController::ResetForTests();
    RunsFolder& folder = Runs();
    // Remembered once, because the last line here changes DataDir() itself. Reading it anew on
    // each run would nest run-2 inside run-1.
    if (folder.base.empty()) folder.base = engine::platform::DataDir();
    const std::filesystem::path dir = std::filesystem::path(folder.base) / ("run-" + std::to_string(++folder.runs));
    std::filesystem::create_directories(dir);
    engine::platform::SetDataDir(dir.string());
}

namespace {

// Every open dialog of a type closed, as a player would: the rating dialog the tenth levels open
// over the menu, the gift box of every sixth level won (unopened).
template <class Dialog>
void CloseAll() {
    UIController* ui = UIController::Instance();
    if (!ui || !ui->dialogCanvas) return;
    // The dialogs are gathered before the first is closed, so closing cannot disturb the search.
    std::vector<Dialog*> dialogs;
    ui->dialogCanvas->gameObject().GetComponentsInChildren(dialogs);
    for (auto* d : dialogs) d->Close();
}
void CloseDialogs() { CloseAll<Tessaly::RateApp::RateDialog>(); }
void CloseGiftBoxes() { CloseAll<Tessaly::GiftBox::GiftBox>(); }
LevelRunResult Play(int level, const Upgrades& upgrades, const LevelDriver& driver, double limitSeconds,
                    int screenWidth, int screenHeight);
}  // namespace

LevelRunResult PlayLevel(int level, const LevelDriver& driver, double limitSeconds, int screenWidth,
                         int screenHeight) {
    // Default upgrades stand at level 1, for which Play buys nothing.
    return Play(level, Upgrades{}, driver, limitSeconds, screenWidth, screenHeight);
}

LevelRunResult PlayLevel(int level, const Upgrades& upgrades, const LevelDriver& driver, double limitSeconds) {
    return Play(level, upgrades, driver, limitSeconds, 1080, 1920);
}

namespace {

LevelRunResult Play(int level, const Upgrades& upgrades, const LevelDriver& driver, double limitSeconds,
                    int screenWidth, int screenHeight) {
    FreshStart();
    engine::run::HeadlessOptions o;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    // Room for the wait of up to 10 seconds for the play scene, on top of the time the level
    // itself may take.
    o.seconds = limitSeconds + 10;
    o.seeded = true;
    o.seed = 11;
    engine::run::HeadlessRunner runner(o);
    runner.Start();
    LevelRunResult result;
    result.level = level;
    while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
    GameController* game = GameController::Instance();
    // The wait ran out without a controller: the result goes back with `started` still false.
    if (!game) return result;
    // The controller needs this frame to take up the player's saved level before it is compared
    // with the one asked for.
    runner.StepFrame();
    if (level != game->CurrentLevel()) {
        // PlayNextLevel moves on from the current level, so level 7 is reached by setting 6 first.
        // The check after the next frame confirms that it came up.
        game->currentLevel = level - 1;
        game->PlayNextLevel();
    }
    runner.StepFrame();
    CloseDialogs();
    if (game->CurrentLevel() != level) return result;
    // Counting starts at 1, the level owned without buying, so a wanted level of 3 means two
    // purchases.
    for (int k = 1; k < upgrades.cubeBonusLevel; ++k) game->UpgradeCubeBonus(nullptr);
    for (int k = 1; k < upgrades.coinBonusLevel; ++k) game->UpgradeCoinBonus(nullptr);
    // The purchases get a frame before the clock starts; a run without upgrades has no extra
    // frame.
    if (upgrades.cubeBonusLevel > 1 || upgrades.coinBonusLevel > 1) runner.StepFrame();
    result.started = true;
    const double begin = runner.ScriptTime();
    // Negative means play has not begun. The level waits in the menu until the driver's touches
    // start it, and that time counts towards limitSeconds but not towards runSeconds.
    double playStart = -1;
    while (runner.ScriptTime() - begin < limitSeconds) {
        runner.StepFrame();
        if (game->state == GameState::Playing && playStart < 0) playStart = runner.ScriptTime();
        // Tested before the driver is called, so no touches are made once the run is over.
        if (game->state == GameState::Finish) break;
        driver(runner.runtime(), runner.ScriptTime() - begin);
    }
    // Read from the state again, since the loop also ends when time runs out. In that case
    // runSeconds covers play up to the limit, and it is 0 if play never began.
    result.finished = game->state == GameState::Finish;
    result.won = game->IsWin();
    result.runSeconds = playStart < 0 ? 0 : runner.ScriptTime() - playStart;
    if (PlayerController* p = game->player.get()) {
        result.coins = p->CoinCollected();
        result.multiplier = p->CoinMultiplier();
        result.stack = static_cast<int>(p->CubeStack().size());
        // The position is in world space, while the offset is the sideways distance from the
        // rider's parent.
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

}  // namespace

int PlayLevelAgain(int level, int replays, const ReplayDriver& driver, double limitSeconds) {
    FreshStart();
    engine::run::HeadlessOptions o;
    // Practically endless, as the number of replays is open and every run is held to limitSeconds
    // by its own loop.
    o.seconds = 1e9;
    o.seeded = true;
    o.seed = 11;
    engine::run::HeadlessRunner runner(o);
    runner.Start();
    while (runner.ScriptTime() < 10 && !(GameController::Instance() && UIController::Instance())) runner.StepFrame();
    GameController* game = GameController::Instance();
    if (!game) return 0;
    runner.StepFrame();
    if (level != game->CurrentLevel()) {
        game->currentLevel = level - 1;
        game->PlayNextLevel();
    }
    runner.StepFrame();
    // The advertisement shown after a win is closed by its button (with a finger of its own).
    auto closeAds = [&] {
        auto& ads = runner.runtime().Get<engine::LocalAdsSdk>();
        // Returns whether an advertisement was closed. Closing takes three frames, stepped here:
        // two with the finger down, so that press and release are seen apart, and one to handle
        // the release.
        if (!ads.InterstitialShowing()) return false;
        const engine::Vector2 close = runner.runtime().Get<engine::LocalAdsOverlay>().CloseButtonPosition();
        auto& input = runner.runtime().Get<engine::InputSystem>();
        input.FingerDown(1, close);
        runner.StepFrame();
        runner.StepFrame();
        input.FingerUp(1, close);
        runner.StepFrame();
        return true;
    };
    int ended = 0;
    // Run 0 is the first play, so replays = 2 gives runs 0, 1 and 2 and a result of at most 3.
    for (int run = 0; run <= replays; ++run) {
        CloseDialogs();
        const double begin = runner.ScriptTime();
        while (runner.ScriptTime() - begin < limitSeconds) {
            runner.StepFrame();
            if (game->state == GameState::Finish) break;
            // Frames spent on closing are not passed to the driver, but they do use up the run's
            // time.
            if (closeAds()) continue;
            driver(runner.runtime(), run);
        }
        // A run that timed out is not counted and ends the session, because Play Again is pressed
        // from a finished run.
        if (game->state != GameState::Finish) break;
        ++ended;
        if (run == replays) break;
        // The result panel comes up; then Play Again.
        const double shown = runner.ScriptTime();
        while (runner.ScriptTime() - shown < 4) runner.StepFrame();
        // Repeated until no advertisement is showing, as another may follow the one just closed.
        while (closeAds()) {
        }
        CloseGiftBoxes();
        game->PlayAgain();
        // Gives the game a frame to leave the Finish state, which the next run's loop would
        // otherwise count as its own end.
        runner.StepFrame();
    }
    runner.Finish();
    return ended;
}

}  // namespace levelplay
