#pragma once
// Simulates every active particle system once per frame, after LateUpdate, so the effects the
// game played this frame have their first particles when the frame is drawn. A looping effect out
// of reach rests instead (see ParticleSystem).
#include <vector>

#include "engine/Module.h"
#include "engine/Reach.h"
#include "engine/Ref.h"

namespace engine {

class ParticleSystem;

class ParticleModule : public Module {
public:
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void AfterLateUpdate(float dt) override;
    /// Makes room for `more` systems enabled beside those now, so that enabling them allocates nothing.
    void Reserve(std::size_t more);
    /// The enabled systems, for drawing (a destroyed one reads as null until the next frame).
    const std::vector<Ref<ParticleSystem>>& Systems() const { return systems_; }

private:
    std::vector<Ref<ParticleSystem>> systems_;
    std::vector<Ref<ParticleSystem>> work_;
    Reach reach_;
};

}  // namespace engine
