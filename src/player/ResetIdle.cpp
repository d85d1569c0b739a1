/*
 * Hashes the "Idle" parameter name once, during static initialisation, and uses that hash to write
 * -1 on state exit.
 */
#include "player/ResetIdle.h"

#include "engine/anim/Animator.h"

const int ResetIdle::Anim_Property_Idle = engine::Animator::StringToHash("Idle");

ENGINE_REGISTER_STATE_BEHAVIOUR(ResetIdle, "ResetIdle");

void ResetIdle::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger(Anim_Property_Idle, -1);
}
