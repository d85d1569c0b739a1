#pragma once
// A simple particle effect: emits particles over time and in bursts from a cone or a sphere,
// moves them with their speed and gravity, and lets them die after their lifetime. The renderer
// draws Particles(); the particle module simulates every active system after LateUpdate.
// Deactivating the object clears and stops it; activating it plays again with playOnAwake.
// A looping effect far out of reach (past the camera's sight and away from moving colliders, as
// the far motions judge it) rests; back within reach it shows the plume it would have by then.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/RandomStream.h"
#include "engine/particles/Particle.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_TYPE(ParticleSystem);

public:
    enum class Shape { Cone, Sphere };
    enum class SimulationSpace { Local, World };
    struct Burst {
        ENGINE_TYPE(Burst);
        /// Seconds into each cycle of the system.
        float time = 0;
        int count = 10;
    };

    /// Starts emitting from the beginning of the cycle; a system already playing goes on as it is.
    /// Systems on inactive objects do not play.
    void Play(bool withChildren = true);
    /// Makes room now for as many particles as a play of the system holds at once, so that
    /// playing it later allocates nothing (on an inactive object, the system itself only).
    void ReserveRoom(bool withChildren = true);
    /// Makes room for `count` particles at once (at most `maxParticles`), for a system its owner
    /// makes emit by hand.
    void ReserveParticles(int count);
    /// Stops emitting; particles already out live their lifetime.
    void Stop(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once.
    void Emit(int count);
    /// Playing from Play until Stop, or, without looping, until the cycle is over and its
    /// particles are gone.
    bool IsPlaying() const { return playing_; }
    /// Playing or still having live particles.
    bool IsAlive(bool withChildren = true) const;
    /// Seconds into the current cycle.
    float PlaybackTime() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Fields the scene sets.
    /// Seconds of one cycle.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    /// Share of the world's gravity (9.81 units/s² downwards) that pulls the particles.
    float gravityModifier = 0;
    /// Particles per second while emitting.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    /// Cone: from a disc of `radius` along local +z, spreading by `angle` degrees at its rim.
    /// Sphere: from inside a ball of `radius`, outwards.
    Shape shape = Shape::Cone;
    float radius = 1;
    float angle = 25;
    /// World: particles stay where they were emitted when the object moves on.
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    /// The picture of one particle (an effect sprite, e.g. "Effects/spark"); none: a soft dot.
    const Texture2D* texture = nullptr;
    /// Adds light (sparks, glows) instead of covering what is behind (smoke, confetti).
    bool additive = false;
    /// 0: particles are placed with the shared generator (engine::Random). Otherwise the system
    /// draws from a generator of its own started from this seed, so that showing the effect or not
    /// leaves the game's random numbers as they were.
    int randomSeed = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Moves the system on by `dt` seconds (the particle module calls this).
    void Simulate(float dt);
    /// A looping system out of reach keeps only the time that passes (the module calls this in
    /// place of Simulate); the next Simulate first brings back the last lifetime's particles.
    void Rest(float dt);
    /// Whether the system may rest while out of reach: it plays a looping cycle.
    bool MayRest() const { return playing_ && emitting_ && looping; }
    bool IsResting() const { return resting_; }

private:
    template <class F>
    void ForSystems(bool withChildren, F f);
    void PlaySelf();
    void ReserveSelf();
    void EmitBursts(float from, float to);
    void Step(float dt);
    void CatchUp();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    RandomStream ownRandom_;
    bool ownRandomSeeded_ = false;
    bool resting_ = false;
    double restedFor_ = 0;
};

}  // namespace engine
