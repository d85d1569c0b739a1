#pragma once
// The rider: a character standing on a vertical stack of cubes that the path follower carries
// along the level. It owns the stack, the steering by drag, the first-touch start, the skid-mark
// trail, the idle variations, the run's coins and multiplier, the magnet and speed-up timers and
// the reset between levels. What contacts do is in PlayerController.Contacts.cpp (pickups,
// slopes, side walls) and PlayerController.Obstacles.cpp (what takes cubes away or ends a run).
#include <functional>
#include <string>
#include <vector>

#include "data/SafeInt.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "player/CacheCube.h"
#include "player/FailReason.h"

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
class RiderSupply;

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
    static constexpr engine::Ease EaseType = engine::Ease::OutBounce;
    static constexpr float TWEEN_OBSTACLE_START_TIME = 0.3f;
    static constexpr float TWEEN_OBSTACLE_TIME_DELTA = 0.15f;
    static constexpr float speedModifierDefault = 0.015f;
    static constexpr float DestroyDuration = 0.1f;
    static constexpr float DestroyHoleDuration = 0.15f;
    /// The screen width the steering factor is given for (the interface's reference width).
    static constexpr float STEER_REFERENCE_WIDTH = 1080.0f;

    /// Raised by the first touch that starts the run, before the follower sets off.
    engine::Event<>& OnRunStart() { return onRunStart; }
    /// Raised when the run ends, with true when it is won (the end of the road or a finish row)
    /// and false when it is lost, before the rider celebrates or falls.
    engine::Event<bool>& OnRunEnd() { return onRunEnd; }

    int CoinCollected() const { return _coinCollected.GetValue(); }
    /// The factor paid at the finish from the raw row count v: 1 if v is 1, 12 if v is 12, else v - 1.
    int CoinMultiplier() const;
    /// The factor a run reaches on the finish's `rows`-th row (the number the row shows).
    static int MultiplierForRows(int rows);
    /// What ended the run, once it is lost; None before and after a won run.
    Tessaly::Pendlow::FailReason FailReason() const { return failReason; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetPath(std::vector<engine::Ref<engine::Transform>> path);
    void UpdateTarget(engine::Vector3 position);
    /// Tops the stack up to the player's starting count; never removes cubes.
    void InitBeginCube();
    void ResetState();
    void ChangeIntensity(int intensityLevel);
    /// Lateral units per pixel of finger travel on this screen: `speedModifier` scaled from the
    /// reference width, so that the same swipe, as a share of the screen, steers alike on every phone.
    float SteeringPerPixel() const;
    void ChangeCharacter(engine::GameObject& obj);
    void ChangeCube(const engine::Material* mat, engine::Color skidMarkColor);
    void DisableMagnet();
    void StopSpeedUp();
    /// Calls `action` once after `time` seconds; the handle stops it before then.
    engine::RoutineHandle Invoke(std::function<void()> action, float time);
    void WaypointMoveFinish();

    // Contact rules (PlayerController.Contacts.cpp, PlayerController.Obstacles.cpp).
    void HandleCubeCollision(engine::Collider& other);
    void HandleObstacleCollision(engine::Collider& other);
    void HandleObstacleSingleCollision(engine::Collider& other);
    void HandleDestinationCollision(engine::Collider& other);
    /// The level is lost (to `why`): the controller hears of it and the character falls down dead.
    void Crash(Tessaly::Pendlow::FailReason why);

    // What the pieces of the later worlds do to the rider (PlayerController.Pieces.cpp).
    /// The bottom `count` cubes leave the stack: they stay where they stand (`leaveBehind`) or
    /// break up below the road (the hit's debris) and go back to the pool. A stack of no more than `count` cubes cannot pass: the run is
    /// lost (for `why`) and false is answered.
    bool LoseBottomCubes(int count, bool leaveBehind, Tessaly::Pendlow::FailReason why);
    /// `count` cubes from the pool join the top of the stack; `at` is where they came from.
    void GainCubes(int count, engine::Vector3 at);
    /// Moves the rider `dx` road units across the road (right positive), within the road.
    void Drift(float dx);
    /// How strongly a drag steers, 1 on the road and less where the road is slippery.
    float Grip() const { return _mGrip; }
    void SetGrip(float grip) { _mGrip = grip; }

    const std::vector<CacheCube>& CubeStack() const { return _mCubeStack; }
    /// Before a level's runs: room for a stack of up to `stackMost` cubes and for the effects
    /// such a stack can set off, so that a run allocates nothing for them.
    void ReadyFor(int stackMost);
    engine::Animator* CharacterAnimator() const { return _mAnimator.get(); }
    engine::SkidMarks* Skidmark() const { return _mSkidmark.get(); }

    engine::LayerMask defaultLayer;
    // Set in the scene.
    engine::Ref<Norvik::WaypointMove> waypointMove;
    engine::Ref<engine::Transform> characterHolder;
    const engine::Template* skidMarkPrefab = nullptr;
    engine::Ref<engine::Transform> coinDetector;
    engine::Ref<engine::Transform> magnet;
    int idleStateNumber = 2;
    float idleRandomDuration = 10;

    engine::Ref<engine::SkidMarks> _mSkidmark;
    engine::Vector3 _mCurrentSkidPos;
    engine::Vector3 _mLastSkidPos;
    int lastSkid = -1;
    engine::Vector3 _mSkidmarkOffset;
    engine::Ref<engine::GameObject> skidmarkGO;
    float _deltaTime = 0;
    engine::Ref<engine::Animator> _mAnimator;
    engine::Vector3 moveVector;
    engine::Ref<engine::Camera> _mCamera;
    engine::Ref<engine::CapsuleCollider> _mCollider;
    engine::Ref<PlayerEffectManager> _mEffect;
    bool isDestroyZone = false;
    SafeInt _coinCollected{0};
    SafeInt _coinMultiplier{0};
    bool isOnSlope = false;
    bool isImpact = false;
    engine::RoutineHandle destroyCoroutine;
    float speedModifier = speedModifierDefault;
    engine::TweenHandle characterTween;
    engine::RoutineHandle _mStopSpeedUp;
    bool allowMoveLeft = true;
    bool allowMoveRight = true;
    std::vector<CacheCube> _mCubeStack;
    Tessaly::Pendlow::FailReason failReason = Tessaly::Pendlow::FailReason::None;

private:
    float _mGrip = 1.0f;
    std::vector<engine::Transform*> _mLostCubes;  // the cubes of the last loss, kept between hits
    std::vector<engine::Vector3> _mHitPoints;  // where the cubes of a hit stopped
    bool StackPoolCube(RiderSupply& pool);
    void Win();
    engine::Event<> onRunStart;
    engine::Event<bool> onRunEnd;
    engine::TweenHandle _mCameraTween;
    float _mCameraTarget = 0;

    engine::Routine DelayMethod(std::function<void()> action, float time);
    engine::Routine DestroyCube(float duration);
    void EnterDestroyZone(float duration);
    void ExitDestroyZone();
    void HandleHillEnter();
    void HandleHillExit();
    void HandleTrap(engine::Collider& other);
    void HandleCoin(engine::Collider& other);
    void HandleMagnet(engine::Collider& other);
    void HandleSpeedUp();
    void HandleSlopeEnter(engine::Collider& other);
    void HandleSlopeExit();
    void HandleWall(engine::Collider& other, bool allow);
    /// Leaves the stopped cubes behind and drops the survivors into the gaps, paced by `pacing`.
    void SettleStack(const std::function<bool(int)>& isStopped, int pacing);
    /// The hit that ends the run: shake, tick and debris at the top of the stack.
    void ShowCrash();
    void MoveHolderTo(float height, float duration, engine::Ease ease);
    void MakeSkidmark();
    void SpawnCharacter();
    engine::Vector2 ScreenPoint(engine::Vector3 world) const;
};
