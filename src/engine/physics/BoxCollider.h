#pragma once
// A box collider: a cube, a wall, a piece of road. Its size is in the object's local units.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider);

public:
    WorldShape WorldShapeNow() const override;

    Vector3 size = Vector3::one();
};

}  // namespace engine
