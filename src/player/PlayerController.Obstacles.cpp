// The rules that take cubes from the rider or end the run: walls of cube columns, single
// obstacles, lava and holes, hills, traps, and the rows of the finish's bonus road.
#include "player/PlayerController.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "player/Obstacle.h"
#include "player/PlayState.h"
#include "player/PlayerEffectManager.h"
#include "player/Trap.h"
#include "player/WaypointMove.h"

using Tessaly::Pendlow::FailReason;

namespace {
// A cube leaves the stack: it stays in the world where it stands.
void Detach(CacheCube& c) {
    c.tween.Kill();
    if (c.transform) c.transform->SetParent(nullptr, true);
}

// What colour a stack cube shows (for the debris of a hit).
engine::Color ColorOf(const CacheCube& c) {
    if (c.transform)
        if (const auto* mr = c.transform->GetComponent<engine::MeshRenderer>())
            if (const engine::Material* m = mr->GetMaterial()) return m->color;
    return engine::Color::white();
}
}  // namespace

void PlayerController::ShowCrash() {
    if (!_mEffect) return;
    // The character runs into it: the debris flies from the top of the stack.
    std::vector<engine::Vector3>& top = _mHitPoints;
    top.clear();
    engine::Color color = engine::Color::white();
    if (!_mCubeStack.empty() && _mCubeStack.back().transform) {
        top.push_back(_mCubeStack.back().transform->Position());
        color = ColorOf(_mCubeStack.back());
    }
    _mEffect->PlayHitEffect(top, color);
}

void PlayerController::SettleStack(const std::function<bool(int)>& isStopped, int pacing) {
    int n = static_cast<int>(_mCubeStack.size());
    float duration = TWEEN_OBSTACLE_START_TIME;
    int removed = 0;
    std::vector<engine::Vector3>& stopped = _mHitPoints;  // kept between hits: a hit allocates nothing
    stopped.clear();
    engine::Color color = n > 0 ? ColorOf(_mCubeStack.front()) : engine::Color::white();
    for (int i = 0; i < n; ++i) {
        CacheCube& c = _mCubeStack[i];
        if (isStopped(i)) {
            if (c.transform) stopped.push_back(c.transform->Position());
            Detach(c);
            ++removed;
            continue;
        }
        c.targetPosition -= removed;
        c.tween.Kill();
        if (c.transform)
            c.tween = engine::Tween::LocalMoveY(*c.transform, c.targetPosition, duration).SetEase(EaseType);
        // Tall stacks behind low walls come down in pairs so that the drop does not drag on.
        if (i % 2 == 0 || n - pacing < 6) duration += TWEEN_OBSTACLE_TIME_DELTA;
    }
    if (_mEffect) _mEffect->PlayHitEffect(stopped, color);
    MoveHolderTo(static_cast<float>(n - removed), duration, EaseType);
    for (int i = n - 1; i >= 0; --i)
        if (!_mCubeStack[i].transform || !_mCubeStack[i].transform->Parent())
            _mCubeStack.erase(_mCubeStack.begin() + i);
    if (_mAnimator && !_mAnimator->GetCurrentAnimatorStateInfo(0).IsName(STATE_NAME_FALLING))
        _mAnimator->SetTrigger(Anim_Property_Falling);
}

void PlayerController::MoveHolderTo(float height, float duration, engine::Ease ease) {
    characterTween.Kill();
    if (characterHolder) characterTween = engine::Tween::LocalMoveY(*characterHolder, height, duration).SetEase(ease);
}

void PlayerController::HandleObstacleCollision(engine::Collider& other) {
    Obstacle* wall = other.GetComponent<Obstacle>();
    if (!wall) return;
    engine::Vector3 rider = transform().Position();
    engine::Vector3 origin = other.transform().Position();
    engine::Vector3 right = other.transform().Right();
    float offset = (rider.x - origin.x) * right.x + (rider.z - origin.z) * right.z;
    int e = engine::Mathf::RoundToInt(offset);
    engine::Vector3 size = other.Bounds().Size();
    int w = static_cast<int>(std::max(size.x, size.z));
    int column = std::clamp(e + w / 2, 0, std::max(w - 1, 0));
    uint32_t mask = wall->GetHolePosition(column);
    int k = wall->GetCubeNunber(column);
    int n = static_cast<int>(_mCubeStack.size());
    // The column reaches the top of the stack: the character runs into it.
    if (n == 0 || (mask >> ((n - 1) % 32)) & 1u) {
        ShowCrash();
        Crash(FailReason::Wall);
        return;
    }
    SettleStack([mask](int i) { return i < 32 && (mask & (1u << i)) != 0; }, k);
}

void PlayerController::HandleObstacleSingleCollision(engine::Collider& other) {
    if (isImpact) return;
    isImpact = true;
    int a = engine::Mathf::RoundToInt(other.Bounds().Size().y);
    int n = static_cast<int>(_mCubeStack.size());
    if (a >= n) {
        ShowCrash();
        Crash(FailReason::Wall);
        return;
    }
    SettleStack([a](int i) { return i < a; }, a);
}

void PlayerController::EnterDestroyZone(float duration) {
    if (destroyCoroutine) StopCoroutine(destroyCoroutine);
    isDestroyZone = true;
    destroyCoroutine = StartCoroutine(DestroyCube(duration));
}

void PlayerController::ExitDestroyZone() {
    isDestroyZone = false;
    if (_mEffect) _mEffect->StopWaterEffect();
}

// One cube goes the moment the zone is entered and one more every `duration` seconds inside.
engine::Routine PlayerController::DestroyCube(float duration) {
    if (_mEffect) _mEffect->PlayWaterEffect();
    for (;;) {
        // A run that has ended (won, or lost by another rule) loses no more cubes and never
        // crashes a second time.
        if (!isDestroyZone || PlayState::Is(GameState::Finish) || _mCubeStack.empty()) break;
        if (_mEffect) _mEffect->PlayWaterSplashEffect();
        int before = static_cast<int>(_mCubeStack.size());
        CacheCube& bottom = _mCubeStack.front();
        if (_mEffect && bottom.transform)
            _mEffect->PlayCubeLost(bottom.transform->Position(), duration == DestroyHoleDuration);
        Detach(bottom);
        if (bottom.transform) bottom.transform->gameObject().SetActive(false);
        MoveHolderTo(static_cast<float>(before - 1), duration, engine::Ease::OutQuad);
        _mCubeStack.erase(_mCubeStack.begin());
        for (CacheCube& c : _mCubeStack) {
            c.targetPosition -= 1;
            c.tween.Kill();
            if (c.transform) c.tween = engine::Tween::LocalMoveY(*c.transform, c.targetPosition, duration);
        }
        if (_mCubeStack.empty()) {
            Crash(duration == DestroyHoleDuration ? FailReason::Hole : FailReason::Lava);
            break;
        }
        co_await engine::WaitForSeconds{duration};
    }
    destroyCoroutine = {};
}

// The stack climbs the hill: four cubes stay at its foot and the rest ride 4 units up.
void PlayerController::HandleHillEnter() {
    if (_mCubeStack.size() <= 4) {
        Crash(FailReason::Hill);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        Detach(_mCubeStack.front());
        _mCubeStack.erase(_mCubeStack.begin());
    }
    if (_mCollider) _mCollider->center.y += 4;
    _mSkidmarkOffset.y += 4;
}

void PlayerController::HandleHillExit() {
    if (_mCollider) _mCollider->center.y -= 4;
    _mSkidmarkOffset.y -= 4;
    float duration = 0.25f;
    for (CacheCube& c : _mCubeStack) {
        c.targetPosition -= 4;
        c.tween.Kill();
        if (c.transform)
            c.tween = engine::Tween::LocalMoveY(*c.transform, c.targetPosition, duration).SetEase(EaseType);
        duration += 0.05f;
    }
    float holder = characterHolder ? characterHolder->LocalPosition().y : 0;
    MoveHolderTo(holder - 4, duration, EaseType);
}

// The trap throws every cube forward and the character falls to the road.
void PlayerController::HandleTrap(engine::Collider& other) {
    if (_mEffect) _mEffect->PlayImpactSound();
    if (_mEffect) _mEffect->PlayHitEffect({}, engine::Color::white());
    if (_mCollider) _mCollider->SetEnabled(false);
    if (waypointMove) waypointMove->Stop();
    for (CacheCube& c : _mCubeStack) {
        if (!c.transform) continue;
        engine::GameObject& cube = c.transform->gameObject();
        cube.SetLayer(defaultLayer.value);
        Detach(c);
        if (auto* col = cube.GetComponent<engine::Collider>()) {
            col->isTrigger = false;
            col->SetEnabled(true);
        }
        auto* body = cube.AddComponent<engine::Rigidbody>();
        body->mass = 3;
        body->AddForce(engine::Vector3::forward() * 300.0f, engine::ForceMode::Force);
    }
    float holder = characterHolder ? characterHolder->LocalPosition().y : 0;
    MoveHolderTo(0, holder / 6.0f, engine::Ease::InQuad);
    const Tessaly::Trap* trap = other.gameObject().GetComponentInParent<Tessaly::Trap>();
    Crash(trap ? trap->failReason : FailReason::Trap);
}

void PlayerController::HandleDestinationCollision(engine::Collider& other) {
    _coinMultiplier = _coinMultiplier + SafeInt(1);
    engine::Vector3 rider = transform().Position();
    engine::Vector3 row = other.transform().Position();
    if (rider.y - row.y > 0.5f) return;
    engine::Vector3 forward = other.transform().Forward();
    float p = (rider.x - row.x) * forward.x + (rider.z - row.z) * forward.z + 0.5f;
    if (_mCubeStack.size() >= 2) {
        // The bottom cube stays half a cube before the row as the step the stack climbs on.
        CacheCube& bottom = _mCubeStack.front();
        Detach(bottom);
        if (bottom.transform)
            bottom.transform->SetPosition(bottom.transform->Position() - bottom.transform->Forward() * p);
        _mCubeStack.erase(_mCubeStack.begin());
        if (_mCollider) _mCollider->center.y += 1;
        _mSkidmarkOffset.y += 1;
        if (_mCamera) {
            // Rows come faster than the camera's rise: each rise starts from where the last was going.
            engine::Transform& cam = _mCamera->transform();
            float from = _mCameraTween.IsActive() ? _mCameraTarget : cam.LocalPosition().y;
            _mCameraTween.Kill();
            _mCameraTarget = from + 1;
            _mCameraTween = engine::Tween::LocalMoveY(cam, _mCameraTarget, 0.35f);
        }
        return;
    }
    transform().SetPosition(transform().Position() - transform().Forward() * p);
    Win();
}
