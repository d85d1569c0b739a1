/*
 * Keeps four running sums of pushes, one per ForceMode, and leaves velocity_ alone while doing so.
 * Registration with PhysicsWorld follows the component's enable and disable calls.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // A body destroyed while world_ is still set has to leave the world first, or the world would
    // go on naming a dead object.
    if (world_) world_->Unregister(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::OnEnable() { Runtime::Current().Get<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// The floor keeps the division finite: a mass of 0 or below gives about 1,000,000.
float Rigidbody::InverseMass() const { return 1.0f / std::max(mass, 1e-6f); }

ENGINE_REGISTER_COMPONENT(Rigidbody, "Rigidbody") {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity_);
}

}  // namespace engine
