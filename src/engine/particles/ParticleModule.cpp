/*
 * Holds the particle systems to simulate and, each frame, either steps a system or lets it rest
 * when it loops out of reach.
 */
#include "engine/particles/ParticleModule.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleModule::Add(ParticleSystem& p) {
    for (const auto& r : systems_)
        if (r.get() == &p) return;
    systems_.emplace_back(p);
}

void ParticleModule::Reserve(std::size_t more) {
    systems_.reserve(systems_.size() + more);
    // The frame's working copy gets the same capacity, so copying the list allocates nothing
    // either.
    work_.reserve(systems_.capacity());
}

void ParticleModule::Remove(ParticleSystem& p) {
    std::erase_if(systems_, [&](const Ref<ParticleSystem>& r) { return !r || r.get() == &p; });
}

void ParticleModule::AfterLateUpdate(float dt) {
    reach_.See();
    // Simulating from a copy leaves systems free to join or leave the list meanwhile.
    work_ = systems_;
    for (const auto& r : work_)
        if (ParticleSystem* p = r.get(); p && p->IsActiveAndEnabled()) {
            if (p->MayRest() && reach_.Out(p->transform()))
                p->Rest(dt);
            else
                p->Simulate(dt);
        }
    work_.clear();
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
}

}  // namespace engine
