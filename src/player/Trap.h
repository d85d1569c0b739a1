#pragma once
// Marks a trap. The rider reacts to the object's tag "Trap"; the motion comes from a Movement on
// the same template.
#include "engine/Engine.h"

namespace Tessaly {

class Trap : public engine::Behaviour {
    ENGINE_TYPE(Trap);

public:
    engine::Ref<engine::Transform> pivot;
};

}  // namespace Tessaly
