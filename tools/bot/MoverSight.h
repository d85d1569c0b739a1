#pragma once
// What a player of the tools knows of the moving props of the track: which colliders move and
// where each will stand a number of seconds from now. The expert reads the movers' settings
// (MotionForecast); the human model learns each motion from what it has seen on the screen
// (SeenMotion). The road is judged the same way with either.
#include "engine/Vector3.h"

namespace engine {
class Collider;
}  // namespace engine

class MoverSight {
public:
    // A box seen from above: centre, its two horizontal axes (unit) and half sizes along them.
    struct Footprint {
        engine::Vector3 center, axisX, axisZ;
        float halfX = 0, halfZ = 0;
        // Whether a disc of `radius` about `p` touches it (heights are not looked at).
        bool Touches(engine::Vector3 p, float radius) const;
        // The collider's footprint as it stands now, its axes flattened onto the ground.
        static Footprint Of(const engine::Collider& collider);
    };

    virtual ~MoverSight() = default;
    // Forgets what was learnt (a new level, or a run that ended).
    virtual void Clear() = 0;
    // Whether the collider is taken for a moving thing.
    virtual bool IsMoving(const engine::Collider& collider) const = 0;
    // Takes in where the collider stands now (the road judge calls it for what it looks at).
    virtual void Observe(const engine::Collider& collider) = 0;
    // The collider's footprint `seconds` from now.
    virtual Footprint At(const engine::Collider& collider, float seconds) const = 0;
};
