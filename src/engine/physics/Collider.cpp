/*
 * Connects colliders to the physics world and builds their world shapes. Enabling registers a
 * collider with the current runtime's PhysicsWorld, which sets world_; disabling and destruction
 * go back through that pointer, so neither looks up the runtime. Each concrete type combines its
 * local fields with the object's matrix whenever a shape is asked for, and nothing is cached here.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

Collider::~Collider() {
    // world_ is null once the collider is unregistered, so one disabled earlier is not removed
    // twice.
    if (world_) world_->Unregister(*this);
}

// Walks from the collider's own object up to the root and returns the first enabled body, so the
// nearest one wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->Enabled()) return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() { Runtime::Current().Get<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

WorldShape BoxCollider::WorldShapeNow() const {
    return WorldShape::MakeBox(transform().LocalToWorldMatrix(), center, size);
}

WorldShape SphereCollider::WorldShapeNow() const {
    return WorldShape::MakeSphere(transform().LocalToWorldMatrix(), center, radius);
}

WorldShape CapsuleCollider::WorldShapeNow() const {
    return WorldShape::MakeCapsule(transform().LocalToWorldMatrix(), center, radius, height, direction);
}

// The fields every collider shares (the base has no shape of its own, so files cannot name it).
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& type) {
    // Returning the builder lets each registration chain its own fields after the shared ones.
    return type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

ENGINE_REGISTER_COMPONENT(BoxCollider, "BoxCollider") { ColliderFields(type).Field("size", &BoxCollider::size); }

ENGINE_REGISTER_COMPONENT(SphereCollider, "SphereCollider") {
    ColliderFields(type).Field("radius", &SphereCollider::radius);
}

ENGINE_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    ColliderFields(type)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
