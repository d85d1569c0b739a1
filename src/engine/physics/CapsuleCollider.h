#pragma once
// A capsule collider: the rider. A cylinder of the given radius capped by half spheres, `height`
// long from end to end along the local axis `direction` (0 x, 1 y, 2 z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider);

public:
    WorldShape WorldShapeNow() const override;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
