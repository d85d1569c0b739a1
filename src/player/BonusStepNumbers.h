#pragma once
// Puts the multiplier a run reaches on each step of the finish's bonus road over that step: the
// object's children tagged "Destination" are the steps, in the order the rider meets them.
// Steps beyond the end of the road show nothing.
#include "engine/Engine.h"
#include "engine/Vector3.h"

namespace engine {
class Material;
}

class BonusStepNumbers : public engine::Behaviour {
    ENGINE_TYPE(BonusStepNumbers);

public:
    float height = 1;
    /// Where the first step's number stands, local to its step.
    engine::Vector3 offset;
    /// How much higher each next number stands: with the stack's climb, so that they read one
    /// above the other up the road instead of hiding each other.
    float rise = 1;
    const engine::Material* material = nullptr;
    const engine::Material* backing = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Shows the numbers of the steps on the road as long as it is now; the road grows with the
    /// coin-bonus upgrade, bought between runs.
    void Update() override;

private:
    bool stateSeen = false;
};
