/*
 * Emits, moves and ages the particles of one system, and reads its settings from scene data. A
 * frame enters through Simulate or Rest: Rest only adds up the time, and the first Simulate
 * afterwards replays it in CatchUp before its own step. Step does the real work, ageing what is
 * alive, then emitting by rate and by burst through Emit. Two flags carry the state: emitting_
 * says new particles are due, while playing_ may outlast it until the last particle of a one-time
 * effect is gone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleModule.h"

namespace engine {

namespace {

template <class E>
FieldInfo ChoiceField(const char* name, std::vector<std::pair<const char*, E>> choices, E ParticleSystem::*member) {
    // The reader keeps its own copy of the choices, since it runs long after this call returns. A
    // value that is no string, or matches no choice, fails with the allowed words listed, such as
    // "shape" must be one of "cone", "sphere".
    return {name, [=](void* self, const Json& v, BuildContext& ctx) {
                if (v.is_string())
                    for (const auto& [text, value] : choices)
                        if (v.get<std::string>() == text) {
                            static_cast<ParticleSystem*>(self)->*member = value;
                            return;
                        }
                std::string allowed;
                for (const auto& c : choices) allowed += std::string(allowed.empty() ? "\"" : ", \"") + c.first + "\"";
                ctx.Fail(std::string("\"") + name + "\" must be one of " + allowed);
            }};
}

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// The steps in which a system back within reach brings back what it emitted meanwhile.
constexpr float kCatchUpStep = 1.0f / 30;

}  // namespace

ENGINE_REGISTER_RECORD(ParticleSystem::Burst, "ParticleBurst") {
    type.Field("time", &ParticleSystem::Burst::time).Field("count", &ParticleSystem::Burst::count);
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem") {
    using P = ParticleSystem;
    type.Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("radius", &P::radius)
        .Field("angle", &P::angle)
        .Field("maxParticles", &P::maxParticles)
        .Field("texture", &P::texture)
        .Field("additive", &P::additive)
        .Field("randomSeed", &P::randomSeed);
    type.Info().fields.push_back(
        ChoiceField<P::Shape>("shape", {{"cone", P::Shape::Cone}, {"sphere", P::Shape::Sphere}}, &P::shape));
    type.Info().fields.push_back(ChoiceField<P::SimulationSpace>(
        "simulationSpace", {{"local", P::SimulationSpace::Local}, {"world", P::SimulationSpace::World}},
        &P::simulationSpace));
}

// Lifecycle ------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    Runtime::Current().Get<ParticleModule>().Add(*this);
    if (playOnAwake) PlaySelf();
}

// Dropping the rested time matters as much as the particles: otherwise the next enabling would
// begin by replaying time from before. The cycle's time is left alone, because PlaySelf resets it.
void ParticleSystem::OnDisable() {
    playing_ = emitting_ = false;
    resting_ = false;
    restedFor_ = 0;
    particles_.clear();
    if (auto* m = Runtime::Current().Find<ParticleModule>()) m->Remove(*this);
}

// Operations -----------------------------------------------------------------------------------

namespace {
// The systems of an active object and of its active descendants, depth-first, as
// GetComponentsInChildren lists them; whether there was any.
template <class F>
bool VisitSystems(GameObject& go, F& f) {
    if (!go.ActiveInHierarchy()) return false;
    bool any = false;
    const auto& components = go.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* p = detail::ComponentAs<ParticleSystem>(components[i].get())) {
            f(*p);
            any = true;
        }
    // The visit stands before the || so that it runs for every child, even once a system has been
    // found.
    for (Transform* child : go.transform().Children()) any = VisitSystems(child->gameObject(), f) || any;
    return any;
}
}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F f) {
    if (!withChildren) return f(*this);
    // An inactive system still answers Stop and Clear.
    if (!VisitSystems(gameObject(), f)) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::ReserveRoom(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.ReserveSelf(); });
}

void ParticleSystem::ReserveParticles(int count) {
    particles_.reserve(static_cast<size_t>(std::clamp(count, 0, std::max(maxParticles, 0))));
}

void ParticleSystem::ReserveSelf() {
    // One catch-up step is added to the lifetime as a margin for particles born within the step in
    // which older ones die.
    const double life = std::max(startLifetime, 0.0f) + kCatchUpStep;
    double most = 0;
    if (looping) {
        // Room for a lifetime of particles, as many as a plume brought back at once may need, so
        // that coming back within reach in play allocates nothing.
        most = std::ceil(std::max(rateOverTime, 0.0f) * life) + 1;
        // A burst can be out several times at once when life spans several cycles. With rate 10,
        // lifetime 5 and duration 5, the rate needs ceil(50.33) + 1 = 52 places, and a burst of 10
        // adds 10 * ceil(5.033 / 5 + 1) = 30.
        for (const Burst& b : bursts) most += std::max(b.count, 0) * std::ceil(life / std::max(duration, 0.0001f) + 1);
    } else {
        // One cycle: what its rate emits over the cycle (or a lifetime, if shorter) and every burst.
        most = std::ceil(std::max(rateOverTime, 0.0f) * std::min(life, static_cast<double>(std::max(duration, 0.0f)) + kCatchUpStep)) + 1;
        for (const Burst& b : bursts) most += std::max(b.count, 0);
    }
    // Emit stops at maxParticles, so room beyond that would go unused.
    particles_.reserve(static_cast<size_t>(std::min(most, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::PlaySelf() {
    // A one-time effect that has finished emitting but still has particles out may start again;
    // those particles stay and live on beside the new ones.
    if (!IsActiveAndEnabled() || (playing_ && emitting_)) return;
    if (looping) ReserveSelf();
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool withChildren) {
    // Rested time is kept here, so a system stopped while resting still ages its particles by it
    // at the next Simulate.
    ForSystems(withChildren, [](ParticleSystem& p) { p.playing_ = p.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, false);
    // Each system found is asked about itself alone, as the list already holds the descendants.
    return std::any_of(all.begin(), all.end(), [&](ParticleSystem* p) { return p != this && p->IsAlive(false); });
}

void ParticleSystem::Emit(int count) {
    const bool world = simulationSpace == SimulationSpace::World;
    const Transform& t = transform();
    // Seeding happens once, at the first emission with a seed set, so later plays carry the
    // sequence on instead of repeating it.
    if (randomSeed != 0 && !ownRandomSeeded_) {
        ownRandom_.Seed(static_cast<uint32_t>(randomSeed));
        ownRandomSeeded_ = true;
    }
    const bool own = randomSeed != 0;
    // Once the system is full the rest of the count is dropped, not put off; a count of zero or
    // less emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 position, direction;
        if (shape == Shape::Sphere) {
            Vector3 q = own ? ownRandom_.insideUnitSphere() : Random::insideUnitSphere();
            position = q * radius;
            // A point almost at the centre has no usable outward direction, so a random one is
            // drawn.
            if (q.SqrMagnitude() > 1e-8f)
                direction = q.Normalized();
            else
                direction = own ? ownRandom_.onUnitSphere() : Random::onUnitSphere();
        } else {
            Vector2 q = own ? ownRandom_.insideUnitCircle() : Random::insideUnitCircle();
            // The clamp keeps the tangent finite, as it grows without limit towards 90 degrees.
            // The spread scales with the distance from the axis: at the centre a particle flies
            // straight along z, and at the rim with angle 25 it leans by tan 25° = 0.47 per unit
            // forward, which is 25 degrees.
            const float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDegToRad);
            position = {q.x * radius, q.y * radius, 0};
            direction = Vector3{q.x * spread, q.y * spread, 1}.Normalized();
        }
        Particle p;
        p.position = world ? t.TransformPoint(position) : position;
        p.velocity = (world ? t.TransformDirection(direction) : direction) * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.remainingLifetime = p.startLifetime = startLifetime;
        particles_.push_back(p);
    }
}

// Every frame ----------------------------------------------------------------------------------

void ParticleSystem::EmitBursts(float from, float to) {
    // The start counts and the end does not, so a burst on the border of two steps fires once: at
    // time 0.2 it is left out of 0.1 to 0.2 and goes out in 0.2 to 0.3.
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Rest(float dt) {
    // A system that may not rest is simulated instead, which first replays any time it had already
    // rested.
    if (!MayRest()) return Simulate(dt);
    resting_ = true;
    restedFor_ += dt;
}

void ParticleSystem::CatchUp() {
    resting_ = false;
    double rested = restedFor_;
    restedFor_ = 0;
    if (!MayRest()) {  // stopped meanwhile: what was out lived on out of sight
        Step(static_cast<float>(rested));
        return;
    }
    // Only what was emitted in the last lifetime can still be alive: the time before that passes
    // at once (the cycle's place kept for its bursts), that lifetime is played in short steps.
    const double recent = std::min(rested, static_cast<double>(std::max(startLifetime, 0.0f)));
    if (rested > recent) {
        particles_.clear();
        const double cycle = std::max(duration, 0.0001f);
        // With duration 3, lifetime 5, time 1 and 12 seconds rested, 7 seconds are skipped and the
        // cycle stands at (1 + 7) mod 3 = 2; the last 5 seconds are then stepped through.
        time_ = static_cast<float>(std::fmod(static_cast<double>(time_) + (rested - recent), cycle));
        rested = recent;
    }
    while (rested > 0) {
        const float step = static_cast<float>(std::min(rested, static_cast<double>(kCatchUpStep)));
        Step(step);
        rested -= step;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (resting_) CatchUp();
    Step(dt);
}

void ParticleSystem::Step(float dt) {
    // Live particles age and move first, so those born this frame start with their full life.
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    // Locally simulated particles move in the object's axes, so world gravity is turned into them
    // to keep pulling downwards when the object is tilted.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (emitting_) {
        const float cycle = std::max(duration, 0.0001f);
        float from = time_, to = time_ + dt, emitTime = dt;
        if (!looping && to >= cycle) {
            // Only the part of the step before the cycle's end emits by rate: from 4.9 with a step
            // of 0.2 and a duration of 5, that is 0.1 seconds.
            emitTime = cycle - from;
            to = cycle;
            emitting_ = false;
        }
        // The fraction of a particle left over is carried to the next step. At rate 10 and 60
        // frames a second each frame adds about 0.17, so one particle comes out roughly every
        // sixth frame; without the carry none ever would.
        rateCarry_ += std::max(rateOverTime, 0.0f) * std::max(emitTime, 0.0f);
        const int byRate = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(byRate);
        Emit(byRate);
        // A step from 4.9 to 5.2 with duration 5 fires the bursts from 4.9 up to 5, then those
        // from 0 up to 0.2. The lower limit on cycle keeps this loop finite when the duration is
        // zero.
        while (looping && to >= cycle) {  // a cycle ends within this step: its bursts, then the next
            EmitBursts(from, cycle);
            from = 0;
            to -= cycle;
        }
        // In the last step of a one-time effect the range reaches past the cycle, because its end
        // is exclusive and a burst timed exactly at the duration would otherwise be missed.
        EmitBursts(from, emitting_ ? to : cycle + 1);
        time_ = to;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-time effect is over
}

}  // namespace engine
