#pragma once
// Ends an idle variation: when the character leaves a state carrying this hook, "Idle" goes
// back to -1 until the rider picks the next variant.
#include "engine/anim/StateMachineBehaviour.h"

class ResetIdle : public engine::StateMachineBehaviour {
public:
    static const int Anim_Property_Idle;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};
