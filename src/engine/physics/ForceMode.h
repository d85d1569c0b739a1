#pragma once
// How Rigidbody::AddForce reads its vector.
namespace engine {

enum class ForceMode {
    /// A force in newtons, acting over one physics step: the velocity changes by F / mass * step.
    Force = 0,
    /// An acceleration over one physics step, whatever the mass.
    Acceleration = 5,
    /// A push that changes the velocity at once by F / mass.
    Impulse = 1,
    /// A change of velocity applied at once, whatever the mass.
    VelocityChange = 2,
};

}  // namespace engine
