#pragma once
// Marks a trap. The rider reacts to the object's tag "Trap"; the motion comes from a Movement on
// the same template.
#include "engine/Engine.h"
#include "player/FailReason.h"

namespace Tessaly {

class Trap : public engine::Behaviour {
    ENGINE_TYPE(Trap);

public:
    engine::Ref<engine::Transform> pivot;
    /// What the fail panel says when this trap ends a run (a saw, a ram, a bar).
    Tessaly::Pendlow::FailReason failReason = Tessaly::Pendlow::FailReason::Trap;
};

}  // namespace Tessaly
