#pragma once
// What the rider takes from the play scene's pool: cubes for its stack and the burst of a coin
// picked up. The pool provides it (Provided<RiderSupply>); without one the stack does not grow.
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class RiderSupply {
public:
    /// A free cube of the pool (made when none is free), or null.
    virtual engine::GameObject* GetCubeFromPooler() = 0;
    /// A coin-collect effect at the scene root, back in the pool `lifetime` seconds later.
    virtual engine::ParticleSystem* GetCoinCollectEffect(float lifetime) = 0;

protected:
    ~RiderSupply() = default;
};
