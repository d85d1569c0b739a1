// PENDLOW_PLACEHOLDER: the game-flow work replaces this file with the real controller.
#include "core/GameController.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "player/PlayerController.h"

// The quoted names are separate from the member pointers beside them, so renaming a member leaves
// its registered name unchanged.
ENGINE_REGISTER_COMPONENT(GameController, "GameController") {
    type.Field("player", &GameController::player)
        .Field("waypointGroup", &GameController::waypointGroup)
        .Field("segmentGroup", &GameController::segmentGroup)
        .Field("obstacleGroup", &GameController::obstacleGroup)
        .Field("cubeGroup", &GameController::cubeGroup)
        .Field("coinGroup", &GameController::coinGroup)
        .Field("itemGroup", &GameController::itemGroup)
        .Field("winClip", &GameController::winClip)
        .Field("failClip", &GameController::failClip);
}

void GameController::Start() {}
void GameController::StartGame() { state = GameState::Playing; }
// The last call decides the result: FinishGame(true) followed by FinishGame(false) leaves state at
// Finish and isWin false.
void GameController::FinishGame(bool win) {
    state = GameState::Finish;
    isWin = win;
}
// The co_return makes this a coroutine, so the caller gets a Routine; an empty body would run off
// the end of a function that must return a value.
engine::Routine GameController::FinishCoroutine(bool, int, int) { co_return; }
// Only state goes back; isWin is left as it is.
void GameController::PlayNextLevel() { state = GameState::None; }
void GameController::PlayAgain() { state = GameState::None; }
void GameController::ChangeCharacter(engine::GameObject&) {}
void GameController::ChangeCube(const engine::Material*, engine::Color) {}
void GameController::ChangeGraphicQuality(bool) {}
void GameController::ChangeMouseIntensity(int) {}
// The callback runs before this returns. An empty std::function is skipped because calling one
// throws std::bad_function_call.
void GameController::UpgradeCubeBonus(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void GameController::UpgradeCoinBonus(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void GameController::SetupScene() {}
void GameController::ClearScene() {}
void GameController::DestroyAllChild(engine::Transform*) {}
