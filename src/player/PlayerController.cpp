/*
 * Runs the rider through its life: Start builds the stack, the character and the skid marks,
 * Update turns drags into sideways moves, LateUpdate draws the marks, and ResetState puts
 * everything back for another run. The parent of this object is not moved here: steering sets only
 * the local position, while `waypointMove` handles progress along the path. The list of stacked
 * cubes, the holder's height, the collider's centre and the skid offset describe one stack between
 * them, so a rule that changes one usually has to change others. Runs end through Win or Crash,
 * which tell listeners by onRunEnd.
 */
#include "player/PlayerController.h"

#include "core/Layer.h"
#include "core/Provided.h"
#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkidMarks.h"
#include "player/CameraController.h"
#include "player/PlayState.h"
#include "player/PlayerEffectManager.h"
#include "player/RiderSupply.h"
#include "player/WaypointMove.h"
#include "ui/UIController.h"

const int PlayerController::Anim_Property_Win = engine::Animator::StringToHash("Win");
const int PlayerController::Anim_Property_Falling = engine::Animator::StringToHash("Falling");
const int PlayerController::Anim_Property_Jump = engine::Animator::StringToHash("Jump");
const int PlayerController::Anim_Property_Idle = engine::Animator::StringToHash("Idle");
const int PlayerController::Anim_Property_Dead = engine::Animator::StringToHash("Dead");
const int PlayerController::Anim_Property_Dead_Random = engine::Animator::StringToHash("DeadRandom");

ENGINE_REGISTER_COMPONENT(PlayerController, "PlayerController") {
    type.Field("waypointMove", &PlayerController::waypointMove)
        .Field("characterHolder", &PlayerController::characterHolder)
        .Field("skidMarkPrefab", &PlayerController::skidMarkPrefab)
        .Field("coinDetector", &PlayerController::coinDetector)
        .Field("magnet", &PlayerController::magnet)
        .Field("idleStateNumber", &PlayerController::idleStateNumber)
        .Field("idleRandomDuration", &PlayerController::idleRandomDuration)
        .Field("skidmarkOffset", &PlayerController::_mSkidmarkOffset);
}

namespace {
Tessaly::Pendlow::PlayerData* Player() { return DatabaseLoader::CurrentPlayerData(); }
// Null without player data or when the chosen index is outside the list, so callers must check.
const Tessaly::Pendlow::ItemInfo* CurrentCubeItem() {
    auto* data = Player();
    if (!data || data->CurrentCube() < 0 || data->CurrentCube() >= data->CubeCount()) return nullptr;
    return &data->CubeItems()[data->CurrentCube()];
}
}  // namespace

int PlayerController::CoinMultiplier() const { return MultiplierForRows(_coinMultiplier.GetValue()); }

// Takes the number of finish rows touched. Rows 1 and 2 both give 1, row 5 gives 4, row 11 gives
// 10, and row 12 gives the full 12.
int PlayerController::MultiplierForRows(int v) {
    if (v == 1) return 1;
    if (v == 12) return 12;
    return v - 1;
}

void PlayerController::Awake() {
    // This holds a layer's index, not a bit mask: HandleTrap hands the value straight to SetLayer.
    defaultLayer.value = engine::LayerMask::NameToLayer(Tessaly::Pendlow::Layer::LAYER_DEFAULT);
    _coinCollected = SafeInt(0);
    _mHitPoints.reserve(64);  // a wall stops at most a column of the tallest stack
    _coinMultiplier = SafeInt(0);
}

void PlayerController::OnEnable() {
    if (waypointMove) waypointMove->OnFinish().AddListener(this, &PlayerController::WaypointMoveFinish);
}

// Mirrors OnEnable, so turning the rider off and on again does not leave two listeners and win the
// run twice.
void PlayerController::OnDisable() {
    if (waypointMove) waypointMove->OnFinish().RemoveListener(this, &PlayerController::WaypointMoveFinish);
}

void PlayerController::Start() {
    allowMoveLeft = allowMoveRight = true;
    moveVector = engine::Vector3::zero();
    _mCubeStack.clear();
    _mCamera = engine::Camera::main();
    _mCollider = GetComponent<engine::CapsuleCollider>();
    _mEffect = GetComponent<PlayerEffectManager>();
    int intensity = 0;
    if (DatabaseLoader* db = DatabaseLoader::Instance()) intensity = db->GameSetting().intensity;
    // Without a loaded database the level is 0, which leaves the default steering speed.
    ChangeIntensity(intensity);
    InitBeginCube();
    SpawnCharacter();
    // The first mark is measured from here, so this must follow the rider's placing.
    _mLastSkidPos = transform().Position() + _mSkidmarkOffset;
    MakeSkidmark();
}

// Steering and the start of a run: only the first finger counts.
void PlayerController::Update() {
    if (engine::Input::touchCount() < 1) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        // A touch starts a run only from the waiting state and only off the UI, so pressing a menu
        // button does not set the rider moving.
        if (!engine::Input::IsPointerOverUI(touch.fingerId) && PlayState::Is(GameState::None)) {
            onRunStart.Invoke();
            if (waypointMove) waypointMove->StartMove();
        }
        // The touch that begins never steers; only its later moves do.
        return;
    }
    if (touch.phase != engine::TouchPhase::Moved) return;
    if (engine::Input::IsPointerOverUI(touch.fingerId) || !PlayState::Is(GameState::Playing)) return;
    float dx = touch.deltaPosition.x;
    // A side wall blocks steering toward it, never away from it.
    if ((dx > 0 && allowMoveRight) || (dx < 0 && allowMoveLeft)) moveVector.x += dx * SteeringPerPixel();
    // The same reach of 2 units either side that Drift keeps. At 1.9, a step of 0.3 stops at 2.0,
    // and the excess is forgotten, so a drag back acts at once.
    moveVector.x = engine::Mathf::Clamp(moveVector.x, -2.0f, 2.0f);
    moveVector.y = transform().LocalPosition().y;  // slopes tween the height; steering keeps it
    moveVector.z = 0;
    transform().SetLocalPosition(moveVector);
}

void PlayerController::LateUpdate() {
    if (!PlayState::Is(GameState::Playing)) return;
    _mCurrentSkidPos = transform().Position() + _mSkidmarkOffset;
    // 0.25 is 0.5 squared: a new mark is laid once the rider has moved half a unit, however many
    // frames that takes. `lastSkid` links it to the mark before.
    if ((_mCurrentSkidPos - _mLastSkidPos).SqrMagnitude() >= 0.25f && _mSkidmark) {
        lastSkid = _mSkidmark->AddSkidMark(_mCurrentSkidPos, engine::Vector3::up(), lastSkid);
        _mLastSkidPos = _mCurrentSkidPos;
    }
    _deltaTime += engine::Time::deltaTime();
    // Picks a new idle variant about every `idleRandomDuration` seconds of play; time outside a
    // run does not count.
    if (_deltaTime >= idleRandomDuration) {
        if (_mAnimator) _mAnimator->SetInteger(Anim_Property_Idle, engine::Random::Range(0, idleStateNumber));
        _deltaTime = 0;
    }
}

void PlayerController::SetPath(std::vector<engine::Ref<engine::Transform>> path) {
    if (waypointMove) waypointMove->SetWaypoints(std::move(path));
}

void PlayerController::UpdateTarget(engine::Vector3 position) {
    if (waypointMove) waypointMove->UpdateTarget(position);
}

// Tops the stack up to the starting count and never takes cubes away, so it can be called on a
// stack that already has some. With 2 cubes and a bonus level of 5 it adds three, centred at 2.5,
// 3.5 and 4.5, and the holder goes to 5. Without player data the count is 1.
void PlayerController::InitBeginCube() {
    auto* data = Player();
    int startCount = data ? data->CubeBonusLevel() : 1;
    RiderSupply* pool = Provided<RiderSupply>::Get();
    for (int i = static_cast<int>(_mCubeStack.size()); i < startCount && pool; ++i)
        if (!StackPoolCube(*pool)) break;
    // The height comes from the cubes really stacked, so it stays right when the pool runs out
    // early.
    if (characterHolder) {
        // The rider stands at the origin whenever the stack is topped up, so this is on top of it.
        characterHolder->SetLocalPosition({0, static_cast<float>(_mCubeStack.size()), 0});
        characterHolder->SetLocalRotation(engine::Quaternion::identity());
    }
}

// A cube from the pool goes on top of the stack, its collider off (the stack's own collider
// stands for it); false when the pool has none.
bool PlayerController::StackPoolCube(RiderSupply& pool) {
    engine::GameObject* cube = pool.GetCubeFromPooler();
    if (!cube) return false;
    if (!cube->ActiveSelf()) cube->SetActive(true);
    if (auto* col = cube->GetComponent<engine::Collider>()) col->SetEnabled(false);
    // Read before the cube is added: the size is then the new cube's index, and half a unit more
    // is its centre. The first cube sits at 0.5.
    const float y = static_cast<float>(_mCubeStack.size()) + 0.5f;
    cube->transform().SetParent(&transform(), true);
    cube->transform().SetLocalPosition({0, y, 0});
    cube->transform().SetLocalRotation(engine::Quaternion::identity());
    _mCubeStack.emplace_back(cube->transform(), y);
    return true;
}

void PlayerController::ReadyFor(int stackMost) {
    // Room is made ahead, so the stack can grow to this size without moving its entries. A
    // negative count becomes 0, as the cast would turn it into a huge size.
    _mCubeStack.reserve(static_cast<std::size_t>(std::max(stackMost, 0)));
    if (_mEffect) _mEffect->ReadyFor(stackMost);
}

// Undoes what the contact rules may have left behind. The order matters: tweens and routines stop
// before the things they move are placed, and the old stack is cleared before InitBeginCube fills
// it.
void PlayerController::ResetState() {
    allowMoveLeft = allowMoveRight = true;
    if (waypointMove) waypointMove->ResetSpeed();
    // HandleTrap turns the collider off; without this the next run would touch nothing.
    if (_mCollider) _mCollider->SetEnabled(true);
    if (_mEffect) _mEffect->Reset();
    _mSkidmarkOffset = engine::Vector3::zero();
    moveVector = engine::Vector3::zero();
    _deltaTime = 0;
    // Clearing the list drops the tween handles, so the tweens are ended first, while they can
    // still be reached.
    for (CacheCube& c : _mCubeStack) c.tween.Kill();
    _mCubeStack.clear();
    _coinCollected = SafeInt(0);
    _coinMultiplier = SafeInt(0);
    failReason = Tessaly::Pendlow::FailReason::None;
    // A new run starts clean: no contact of the last run is still going on.
    isImpact = isOnSlope = isDestroyZone = false;
    _mGrip = 1.0f;
    // The routine may be in the middle of its wait and must not wake up in the new run.
    if (destroyCoroutine) StopCoroutine(destroyCoroutine);
    destroyCoroutine = {};
    if (waypointMove) waypointMove->Reset();
    transform().SetLocalPosition(engine::Vector3::zero());
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (coinDetector) coinDetector->gameObject().SetActive(false);
    if (magnet) magnet->gameObject().SetActive(false);
    // Hills raise the centre by 4 and each climbed finish row by 1. After three such rows it
    // stands at 3.5, and a run can end before anything lowers it.
    if (_mCollider) _mCollider->center.y = 0.5f;
    // Ended before the camera is reset, or a rise from the finish rows would go on lifting it.
    _mCameraTween.Kill();
    if (_mCamera)
        if (auto* follow = _mCamera->GetComponent<CameraController>()) follow->Reset();
    if (_mAnimator) _mAnimator->Play("Idle", 0);
    // A fall begun by a trap may still be running, and would overwrite the height InitBeginCube is
    // about to set.
    characterTween.Kill();
    InitBeginCube();
    if (_mAnimator) {
        _mAnimator->transform().SetLocalPosition(engine::Vector3::zero());
        _mAnimator->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    // Loops over a copy of the list, so destroying a child can't disturb the loop.
    if (_mCamera)
        for (engine::Transform* child : std::vector<engine::Transform*>(_mCamera->transform().Children()))
            engine::Destroy(child->gameObject());
    if (skidmarkGO) engine::Destroy(*skidmarkGO);
    // No earlier mark to join: the new strip starts by itself and is not drawn back to where the
    // last run ended.
    lastSkid = -1;
    _mLastSkidPos = transform().Position() + _mSkidmarkOffset;
    MakeSkidmark();
}

// Each level adds 0.005 to the default, so level 4 steers 0.02 units further per pixel at the
// reference width.
void PlayerController::ChangeIntensity(int intensityLevel) { speedModifier = intensityLevel * 0.005f + speedModifierDefault; }

// Scales by screen width so that a drag over the same share of the screen steers equally far: at
// twice the reference width each pixel counts half. A width of 0 skips the division. Grip comes
// last, so at 0.3 a drag worth 1 unit moves 0.3.
float PlayerController::SteeringPerPixel() const {
    const int width = engine::Screen::width();
    const float perPixel = width > 0 ? speedModifier * STEER_REFERENCE_WIDTH / static_cast<float>(width) : speedModifier;
    return perPixel * _mGrip;
}

// The old character is destroyed through its animator, so this must happen before `_mAnimator` is
// replaced. The search includes inactive children; if it finds none the pointer is null, which is
// why its uses are checked.
void PlayerController::ChangeCharacter(engine::GameObject& obj) {
    if (_mAnimator) engine::Destroy(_mAnimator->gameObject());
    if (characterHolder) obj.transform().SetParent(characterHolder.get(), false);
    obj.transform().SetLocalPosition(engine::Vector3::zero());
    obj.transform().SetLocalRotation(engine::Quaternion::identity());
    _mAnimator = obj.GetComponentInChildren<engine::Animator>(true);
}

// Repaints only the cubes stacked now, and colours the current strip of marks to match.
void PlayerController::ChangeCube(const engine::Material* mat, engine::Color skidMarkColor) {
    for (CacheCube& c : _mCubeStack)
        if (c.transform)
            if (auto* mr = c.transform->GetComponent<engine::MeshRenderer>()) mr->SetMaterial(mat);
    if (_mSkidmark) _mSkidmark->color = skidMarkColor;
}

// Undoes HandleMagnet when its timer runs out. Switching off what is already off does nothing, so
// overlapping timers may both call it.
void PlayerController::DisableMagnet() {
    if (coinDetector) coinDetector->gameObject().SetActive(false);
    if (magnet) magnet->gameObject().SetActive(false);
    if (_mEffect) _mEffect->StopItemEffect();
}

void PlayerController::StopSpeedUp() {
    if (waypointMove) waypointMove->ResetSpeed();
    if (_mEffect) _mEffect->StopSpeedUp();
}

engine::RoutineHandle PlayerController::Invoke(std::function<void()> action, float time) {
    return StartCoroutine(DelayMethod(std::move(action), time));
}

// The action is taken by value so that the coroutine keeps its own copy through the wait; a
// reference could outlive the caller's object.
engine::Routine PlayerController::DelayMethod(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds{time};
    action();
}

// The road's end fills the progress bar first. A win on a finish row comes from
// HandleDestinationCollision, which calls Win directly.
void PlayerController::WaypointMoveFinish() {
    if (UIController* ui = UIController::Instance()) ui->CompletePercent(1);
    Win();
}

// The run is won, at the end of the road or on a finish row: the controller hears it and the
// rider celebrates.
void PlayerController::Win() {
    onRunEnd.Invoke(true);
    if (_mEffect && _mCamera) _mEffect->PlayVictoryEffect(_mCamera->transform());
    if (_mAnimator) _mAnimator->SetTrigger(Anim_Property_Win);
}

// ResetState destroys the old strip before calling this. Without a cube item the prefab's own
// colour stays.
void PlayerController::MakeSkidmark() {
    if (!skidMarkPrefab) return;
    engine::GameObject* go = engine::Instantiate(*skidMarkPrefab);
    skidmarkGO = go;
    _mSkidmark = go->GetComponent<engine::SkidMarks>();
    if (_mSkidmark)
        if (const auto* item = CurrentCubeItem()) _mSkidmark->color = item->Color();
}

// With no player data, holder, valid index or prefab the rider simply has no character, and the
// run works without its animations.
void PlayerController::SpawnCharacter() {
    auto* data = Player();
    if (!data || !characterHolder) return;
    int index = data->CurrentCharacter();
    if (index < 0 || index >= data->CharacterCount()) return;
    const engine::Template* prefab = data->CharacterItems()[index].Prefab();
    if (!prefab) return;
    engine::GameObject* character = engine::Instantiate(*prefab, characterHolder.get());
    _mAnimator = character->GetComponentInChildren<engine::Animator>(true);
}

// Drops the depth, as popups need only a place on the screen.
engine::Vector2 PlayerController::ScreenPoint(engine::Vector3 world) const {
    if (!_mCamera) return {};
    engine::Vector3 p = _mCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
}
