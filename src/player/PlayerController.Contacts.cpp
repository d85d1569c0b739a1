// The rider's contacts: which rule a tag selects, and the rules that add to the rider (cubes,
// coins, the magnet, the speed-up, slopes and side walls).
#include "player/PlayerController.h"

#include "core/Provided.h"
#include "core/Tag.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "player/PlayerEffectManager.h"
#include "player/RiderSupply.h"
#include "player/WaypointMove.h"
#include "ui/UIController.h"

using Tessaly::Pendlow::Tag;

// Each contact runs at most one rule, chosen by the tag of what was touched; a tag not listed here
// does nothing. HandleObstacleSingleCollision may still ignore its contact, but the impact sound
// has played by then.
void PlayerController::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == Tag::TAG_CUBE) {
        HandleCubeCollision(other);
    } else if (tag == Tag::TAG_OBSTACLE) {
        if (_mEffect) _mEffect->PlayImpactSound();
        HandleObstacleCollision(other);
    } else if (tag == Tag::TAG_OBSTACLE_SINGLE) {
        if (_mEffect) _mEffect->PlayImpactSound();
        HandleObstacleSingleCollision(other);
    } else if (tag == Tag::TAG_DESTROY) {
        EnterDestroyZone(DestroyDuration);
    } else if (tag == Tag::TAG_DESTROY_HOLE) {
        // The duration is more than a pace: DestroyCube compares it with DestroyHoleDuration to
        // tell a hole from lava, for the effect and for the fail reason, so the two constants must
        // stay different.
        EnterDestroyZone(DestroyHoleDuration);
    } else if (tag == Tag::TAG_DESTINATION) {
        HandleDestinationCollision(other);
    } else if (tag == Tag::TAG_COIN) {
        HandleCoin(other);
    } else if (tag == Tag::TAG_ITEM) {
        HandleMagnet(other);
    } else if (tag == Tag::TAG_HILL) {
        HandleHillEnter();
    } else if (tag == Tag::TAG_SLOPE) {
        HandleSlopeEnter(other);
    } else if (tag == Tag::TAG_SPEEDUP) {
        HandleSpeedUp();
    } else if (tag == Tag::TAG_WALL) {
        HandleWall(other, false);
    } else if (tag == Tag::TAG_TRAP) {
        HandleTrap(other);
    }
}

// Only contacts that last need an end: the zone's routine, the hill's raised collider, the slope's
// height and the blocked side are all undone here.
void PlayerController::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == Tag::TAG_DESTROY || tag == Tag::TAG_DESTROY_HOLE) {
        ExitDestroyZone();
    } else if (tag == Tag::TAG_HILL) {
        HandleHillExit();
    } else if (tag == Tag::TAG_SLOPE) {
        HandleSlopeExit();
    } else if (tag == Tag::TAG_OBSTACLE_SINGLE) {
        // While this is set further single obstacles are ignored, so touching several at once
        // costs cubes once. Leaving one arms the rule again.
        isImpact = false;
    } else if (tag == Tag::TAG_WALL) {
        HandleWall(other, true);
    }
}

void PlayerController::Crash(Tessaly::Pendlow::FailReason why) {
    // The first rule that ends the run names it; a later one (a hole still eating) does not.
    if (failReason == Tessaly::Pendlow::FailReason::None) failReason = why;
    // The reason is stored before this call, so a listener can already read it; false means the
    // run was lost.
    onRunEnd.Invoke(false);
    if (_mAnimator) {
        // The variant is set before the trigger, so it is in place when the death animation is
        // chosen.
        _mAnimator->SetInteger(Anim_Property_Dead_Random, engine::Random::Range(0, 3));
        _mAnimator->SetTrigger(Anim_Property_Dead);
    }
}

// The character hops onto the grown stack while the new cubes slide in under it.
void PlayerController::HandleCubeCollision(engine::Collider& other) {
    // The height is in cubes, as one cube is one unit tall. With 3 cubes stacked and a pickup of
    // height 2, the character is put at 6 and settles at 5, the top of the new stack.
    float h = other.Bounds().Size().y;
    int n = static_cast<int>(_mCubeStack.size());
    if (characterHolder) {
        characterHolder->SetLocalPosition({0, h + n + 1, 0});
        characterTween.Kill();
        characterTween = engine::Tween::LocalMoveY(*characterHolder, h + n, 0.35f).SetEase(engine::Ease::OutBack);
    }
    int count = engine::Mathf::RoundToInt(h);
    engine::GameObject& picked = other.gameObject();
    if (count < 2) {
        // With its collider off the cube can't be met again; the rider's own collider answers for
        // the whole stack.
        other.SetEnabled(false);
        picked.transform().SetParent(&transform(), true);
        picked.transform().SetLocalPosition({0, n + 0.5f, 0});
        picked.transform().SetLocalRotation(engine::Quaternion::identity());
        if (UIController* ui = UIController::Instance()) ui->ShowPopupText(ScreenPoint(picked.transform().Position()));
        // The second value is the cube's resting height, its centre in the stack. Later rules
        // lower that value, not the cube's current position, so a tween cut short does not leave
        // the stack uneven.
        _mCubeStack.emplace_back(picked.transform(), n + 0.5f);
    } else {
        // A tall object becomes as many pool cubes, so every cube of the stack is alike.
        engine::Vector3 origin = picked.transform().Position();
        picked.SetActive(false);
        RiderSupply* pool = Provided<RiderSupply>::Get();
        for (int i = 0; i < count && pool; ++i) {
            if (!StackPoolCube(*pool)) break;
            if (UIController* ui = UIController::Instance())
                ui->ShowPopupText(ScreenPoint(origin + engine::Vector3::up() * static_cast<float>(i)));
        }
    }
    // A cube picked up in mid-jump does not ask for a second jump.
    if (_mAnimator && !_mAnimator->GetCurrentAnimatorStateInfo(0).IsName(STATE_NAME_JUMP))
        _mAnimator->SetTrigger(Anim_Property_Jump);
    if (_mEffect) _mEffect->PlayCubeCollect();
}

void PlayerController::HandleCoin(engine::Collider& other) {
    _coinCollected = _coinCollected + SafeInt(1);
    engine::Vector3 at = other.transform().Position();
    other.gameObject().SetActive(false);
    if (UIController* ui = UIController::Instance()) ui->ShowCoinPickup(ScreenPoint(at));
    if (_mEffect) _mEffect->PlayCoinCollect();
    // The coin is already counted and hidden; without a supply, or with no effect to give, only
    // the burst is left out.
    if (RiderSupply* pool = Provided<RiderSupply>::Get()) {
        if (engine::ParticleSystem* burst = pool->GetCoinCollectEffect(1.0f)) {
            burst->transform().SetPosition(at);
            burst->Play();
        }
    }
}

// No handle is kept: overlapping magnets end three seconds after the first of them.
void PlayerController::HandleMagnet(engine::Collider& other) {
    other.gameObject().SetActive(false);
    if (coinDetector) coinDetector->gameObject().SetActive(true);
    if (magnet) magnet->gameObject().SetActive(true);
    if (_mEffect) _mEffect->PlayItemCollect();
    // With magnets taken at 0 and 2 seconds, the pull ends at 3.
    Invoke([this] { DisableMagnet(); }, MagnetTime);
}

// A new speed-up restarts the three seconds.
void PlayerController::HandleSpeedUp() {
    if (waypointMove) waypointMove->SpeedUp();
    // The earlier timer must go, or it would end the new boost too soon: speed-ups at 0 and 2
    // seconds last until 5.
    if (_mStopSpeedUp) StopCoroutine(_mStopSpeedUp);
    _mStopSpeedUp = Invoke([this] { StopSpeedUp(); }, SpeedTime);
    if (_mEffect) _mEffect->PlaySpeedUp();
}

void PlayerController::HandleSlopeEnter(engine::Collider& other) {
    // 0.5625 is 0.75 squared: the rider must be within 0.75 units of the slope's own position,
    // height included. At 0.6 to the side and 0.5 ahead the sum is 0.61, so the slope is ignored.
    if ((transform().Position() - other.transform().Position()).SqrMagnitude() > 0.5625f) return;
    // Only the height is tweened. Update reads it back before it writes the position, so steering
    // goes on during the climb.
    engine::Tween::LocalMoveY(transform(), 1.5f, 0.2f);
    isOnSlope = true;
}

void PlayerController::HandleSlopeExit() {
    // A slope that was ignored on entry never lifted the rider, so there is nothing to lower.
    if (!isOnSlope) return;
    engine::Tween::LocalMoveY(transform(), 0, 0.1f);
    isOnSlope = false;
}

// `allow` is false on entering the wall and true on leaving it. The side is taken in the rider's
// own frame, so it holds on a turned road as well; a wall at exactly x = 0 counts as left.
void PlayerController::HandleWall(engine::Collider& other, bool allow) {
    engine::Vector3 local = transform().InverseTransformPoint(other.transform().Position());
    if (local.x > 0)
        allowMoveRight = allow;
    else
        allowMoveLeft = allow;
}
