#pragma once
// The shape an object takes part in contacts with. A trigger only reports when it starts and
// stops overlapping another collider; a solid collider also stops rigid bodies (the road under a
// thrown cube). A collider takes part while it is enabled and its object is active; disabling it
// or its object drops its contacts without an end notification.
#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// The axis-aligned box around the collider in world space, at the object's placement now.
    engine::Bounds Bounds() const { return WorldShapeNow().bounds; }
    /// The rigid body that moves this collider: on its object or the nearest ancestor with one
    /// (disabled bodies do not count). Null for a resting collider.
    Rigidbody* attachedRigidbody() const;

    /// The shape placed in the world from the object's current placement.
    virtual WorldShape WorldShapeNow() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Reports overlaps only, never stops a body.
    bool isTrigger = false;
    /// Offset of the shape in the object's local space.
    Vector3 center;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int proxy_ = -1;
};

}  // namespace engine
