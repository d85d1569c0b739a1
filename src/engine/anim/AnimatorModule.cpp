/*
 * Keeps references to the animators that were added and advances the active, enabled ones after
 * the routines. Add and Remove edit the main list, while the frame walks a copy.
 */
#include "engine/anim/AnimatorModule.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorModule::Add(Animator& a) {
    for (const auto& r : animators_)
        if (r.get() == &a) return;
    animators_.emplace_back(a);
}

void AnimatorModule::Remove(Animator& a) {
    // Also drops references whose animator is already gone.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &a; });
}

void AnimatorModule::AfterRoutines(float dt) {
    // A state hook may enable or disable animators; walk a copy.
    work_ = animators_;
    // An animator added by a hook during this walk first advances on the next frame.
    for (const auto& r : work_)
        if (Animator* a = r.get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
    work_.clear();
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
