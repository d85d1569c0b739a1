#pragma once
// One live particle of a particle system, as the renderer draws it.
#include "engine/Color.h"
#include "engine/Vector3.h"

namespace engine {

struct Particle {
    /// In world space, or in the system's local space when it simulates locally.
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    Color color = Color::white();
    /// Seconds left to live.
    float remainingLifetime = 0;
    float startLifetime = 0;
};

}  // namespace engine
