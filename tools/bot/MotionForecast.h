#pragma once
// Where the moving props of the track will be: spinning and sliding traps (`Tessaly::Movement`),
// obstacles circling the world's origin (`CircleMove`) and the spinning rings of obstacle groups.
// A forecast is a rigid move of the ground plane (a turn about the vertical and a shift) that
// carries a collider from where it is now to where it will be a given number of seconds later,
// worked out from the mover's own settings and, for sliders, from where the slide was last seen.
#include <unordered_map>

#include "MoverSight.h"

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class MotionForecast : public MoverSight {
public:
    // Forgets what was seen of the sliders (a new level).
    void Clear() override { sliders_.clear(); }
    // Notes where a slider stands now; call every frame from the menu on (a push is best first
    // seen standing at its start).
    void Observe(const engine::Collider& collider) override;
    // Whether the collider is carried by a mover this class knows.
    static bool Moves(const engine::Collider& collider);
    bool IsMoving(const engine::Collider& collider) const override { return Moves(collider); }
    // The collider's footprint `seconds` from now.
    Footprint At(const engine::Collider& collider, float seconds) const override;

private:
    struct Slider {
        float firstX = 0;  // where the slide stood when first seen: one end of a back-and-forth push
        float lastX = 0;
        int direction = 0;  // +1 toward the larger x, -1 toward the smaller, 0 not yet seen moving
    };
    struct Move {
        engine::Vector3 from, to;
        engine::Quaternion turn = engine::Quaternion::identity();
        engine::Vector3 Apply(engine::Vector3 p) const { return to + turn * (p - from); }
    };
    Move Forecast(const engine::Collider& collider, float seconds) const;

    std::unordered_map<int, Slider> sliders_;
};
