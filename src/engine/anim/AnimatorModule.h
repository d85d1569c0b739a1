#pragma once
// Advances every active, enabled animator once per frame, after Update and the routines, so a
// trigger set by game code this frame can fire its transition in the same frame.
#include <vector>

#include "engine/Module.h"
#include "engine/Ref.h"

namespace engine {

class Animator;

class AnimatorModule : public Module {
public:
    void Add(Animator& a);
    void Remove(Animator& a);
    void AfterRoutines(float dt) override;
    /// The animators that are in (a destroyed one reads as null until the next frame).
    const std::vector<Ref<Animator>>& Animators() const { return animators_; }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> work_;
};

}  // namespace engine
