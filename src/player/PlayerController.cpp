// PENDLOW_PLACEHOLDER: the rider work replaces this file with the real rider.
#include "player/PlayerController.h"

#include "engine/anim/Animator.h"

const int PlayerController::Anim_Property_Win = engine::Animator::StringToHash("Win");
const int PlayerController::Anim_Property_Falling = engine::Animator::StringToHash("Falling");
const int PlayerController::Anim_Property_Jump = engine::Animator::StringToHash("Jump");
const int PlayerController::Anim_Property_Idle = engine::Animator::StringToHash("Idle");
const int PlayerController::Anim_Property_Dead = engine::Animator::StringToHash("Dead");
const int PlayerController::Anim_Property_Dead_Random = engine::Animator::StringToHash("DeadRandom");

ENGINE_REGISTER_COMPONENT(PlayerController, "PlayerController") {
    type.Field("characterHolder", &PlayerController::characterHolder)
        .Field("skidMarkPrefab", &PlayerController::skidMarkPrefab)
        .Field("coinDetector", &PlayerController::coinDetector)
        .Field("magnet", &PlayerController::magnet)
        .Field("idleStateNumber", &PlayerController::idleStateNumber)
        .Field("idleRandomDuration", &PlayerController::idleRandomDuration);
}

int PlayerController::CoinCollected() const { return 0; }
int PlayerController::CoinMultiplier() const { return 1; }
void PlayerController::SetPath(std::vector<engine::Ref<engine::Transform>>) {}
void PlayerController::UpdateTarget(engine::Vector3) {}
void PlayerController::InitBeginCube() {}
void PlayerController::ResetState() {}
void PlayerController::ChangeIntensity(int) {}
void PlayerController::ChangeCharacter(engine::GameObject&) {}
void PlayerController::ChangeCube(const engine::Material*, engine::Color) {}
void PlayerController::DisableMagnet() {}
void PlayerController::StopSpeedUp() {}
engine::RoutineHandle PlayerController::Invoke(std::function<void()>, float) { return {}; }
void PlayerController::WaypointMoveFinish() {}
