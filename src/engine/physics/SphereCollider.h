#pragma once
// A sphere collider: a coin, a pickup. The radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider);

public:
    WorldShape WorldShapeNow() const override;

    float radius = 0.5f;
};

}  // namespace engine
