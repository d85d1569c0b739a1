#pragma once
// The rider: a character standing on a vertical stack of cubes that the path follower carries
// along the level. It owns the stack, the steering by drag, the first-touch start, the skid-mark
// trail, the idle variations, the run's coins and multiplier, the magnet and speed-up timers and
// the reset between levels. What contacts do is in PlayerController.Contacts.cpp.
#include <functional>
#include <string>
#include <vector>

#include "data/SafeInt.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/tween/TweenHandle.h"
#include "player/CacheCube.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class Collider;
class SkidMarks;
}  // namespace engine
namespace Norvik {
class WaypointMove;
}
class PlayerEffectManager;

class PlayerController : public engine::Behaviour {
    ENGINE_TYPE(PlayerController);

public:
    static const int Anim_Property_Win;
    static const int Anim_Property_Falling;
    static const int Anim_Property_Jump;
    static const int Anim_Property_Idle;
    static const int Anim_Property_Dead;
    static const int Anim_Property_Dead_Random;
    static inline const std::string STATE_NAME_JUMP = "Jump";
    static inline const std::string STATE_NAME_FALLING = "Falling";
    static constexpr float MagnetTime = 3.0f;
    static constexpr float SpeedTime = 3.0f;
    static constexpr float TWEEN_OBSTACLE_START_TIME = 0.3f;
    static constexpr float TWEEN_OBSTACLE_TIME_DELTA = 0.15f;
    static constexpr float speedModifierDefault = 0.015f;
    static constexpr float DestroyDuration = 0.1f;
    static constexpr float DestroyHoleDuration = 0.15f;

    int CoinCollected() const;
    /// The factor paid at the finish from the raw row count v: 1 if v is 1, 12 if v is 12, else v - 1.
    int CoinMultiplier() const;

    void SetPath(std::vector<engine::Ref<engine::Transform>> path);
    void UpdateTarget(engine::Vector3 position);
    void InitBeginCube();
    void ResetState();
    void ChangeIntensity(int intensityLevel);
    void ChangeCharacter(engine::GameObject& obj);
    void ChangeCube(const engine::Material* mat, engine::Color skidMarkColor);
    void DisableMagnet();
    void StopSpeedUp();
    engine::RoutineHandle Invoke(std::function<void()> action, float time);
    void WaypointMoveFinish();

    // Set in the scene.
    engine::Ref<Norvik::WaypointMove> waypointMove;
    engine::Ref<engine::Transform> characterHolder;
    const engine::Template* skidMarkPrefab = nullptr;
    engine::Ref<engine::Transform> coinDetector;
    engine::Ref<engine::Transform> magnet;
    int idleStateNumber = 2;
    float idleRandomDuration = 10;
    engine::Vector3 _mSkidmarkOffset;
};
