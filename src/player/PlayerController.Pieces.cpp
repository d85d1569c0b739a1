// What the pieces of the later worlds do to the rider: cubes lost from the bottom of the stack
// (left at the piece or broken up below the road), cubes gained at the top, a push across the road.
#include "player/PlayerController.h"

#include <algorithm>

#include "core/Provided.h"
#include "engine/Mathf.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "player/PlayerEffectManager.h"
#include "player/RiderSupply.h"
#include "ui/UIController.h"

namespace {
constexpr float kRoadHalf = 2.0f;  // steering's reach either side of the path
}  // namespace

bool PlayerController::LoseBottomCubes(int count, bool leaveBehind, Tessaly::Pendlow::FailReason why) {
    const int n = static_cast<int>(_mCubeStack.size());
    if (count <= 0) return true;
    if (count >= n) {
        ShowCrash();
        Crash(why);
        return false;
    }
    std::vector<engine::Transform*>& lost = _mLostCubes;  // kept between hits: a hit allocates nothing
    lost.clear();
    for (int i = 0; i < count; ++i)
        if (_mCubeStack[i].transform) lost.push_back(_mCubeStack[i].transform.get());
    SettleStack([count](int i) { return i < count; }, count);
    // Below the road nothing holds them: they break up (the hit's debris) and go back to the pool.
    if (!leaveBehind)
        for (engine::Transform* cube : lost) cube->gameObject().SetActive(false);
    return true;
}

void PlayerController::GainCubes(int count, engine::Vector3 at) {
    RiderSupply* pool = Provided<RiderSupply>::Get();
    if (count <= 0 || !pool) return;
    const int n = static_cast<int>(_mCubeStack.size());
    if (characterHolder) {
        characterHolder->SetLocalPosition({0, static_cast<float>(n + count + 1), 0});
        characterTween.Kill();
        characterTween =
            engine::Tween::LocalMoveY(*characterHolder, static_cast<float>(n + count), 0.35f).SetEase(engine::Ease::OutBack);
    }
    for (int i = 0; i < count; ++i) {
        if (!StackPoolCube(*pool)) break;
        if (UIController* ui = UIController::Instance())
            ui->ShowPopupText(ScreenPoint(at + engine::Vector3::up() * static_cast<float>(i)));
    }
    if (_mAnimator && !_mAnimator->GetCurrentAnimatorStateInfo(0).IsName(STATE_NAME_JUMP))
        _mAnimator->SetTrigger(Anim_Property_Jump);
    if (_mEffect) _mEffect->PlayCubeCollect();
}

void PlayerController::Drift(float dx) {
    engine::Vector3 p = transform().LocalPosition();
    p.x = engine::Mathf::Clamp(p.x + dx, -kRoadHalf, kRoadHalf);
    moveVector.x = p.x;  // the next drag steers on from here
    transform().SetLocalPosition(p);
}
