#pragma once
// A body that physics moves: gravity, pushes, and landing on solid colliders (a cube thrown off
// the stack by a trap flies, falls onto the road and rests). A kinematic body is moved by the game
// (the rider carried by its follower); it is not pushed by anything but its colliders still count
// as moving for trigger contacts. Bodies slide but do not spin.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Behaviour {
    ENGINE_TYPE(Rigidbody);

public:
    ~Rigidbody() override;

    /// Adds a push taken into account in the next physics step; a force (the default) acts over
    /// that one step. Kinematic bodies ignore pushes.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// World units per second.
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    /// Whether a solid collider held this body up in the last physics step.
    bool IsGrounded() const { return grounded_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Kilograms; values below a millionth count as a millionth.
    float mass = 1.0f;
    /// Slows the body down in the air: the share of its speed lost per second.
    float drag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;

private:
    friend class PhysicsWorld;
    float InverseMass() const;

    PhysicsWorld* world_ = nullptr;
    Vector3 velocity_;
    Vector3 force_;
    Vector3 acceleration_;
    Vector3 impulse_;
    Vector3 velocityChange_;
    bool grounded_ = false;
    std::vector<int> solids_;  // its solid colliders in this step
};

}  // namespace engine
