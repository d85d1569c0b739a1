#pragma once
// What each place across the road is worth to the rider right now: walls of columns by the cubes
// they would take, fatal things by how soon they come, loose cubes, coins and items by what they
// give. Both players of the tools judge the road this way; they differ in what they see. The
// expert sees well ahead and follows every mover as far as it needs, from the movers' settings;
// the human model sees only what is on the screen, learns each mover's motion from what it saw
// of it there, foresees it for a moment and may overlook a thing.
#include <functional>

#include "MotionForecast.h"

namespace engine {
class Collider;
}

class GameController;

struct RoadSight {
    // How far ahead (in road units) things that stand still are judged.
    float lookAhead = 11.0f;
    // How far ahead moving things are followed: there must be time to wait for the gap.
    float movingLookAhead = 16.0f;
    // A mover's motion is followed this many seconds; beyond that it is taken to stay where it
    // would be then. Below 0: as long as the rider needs to reach it.
    float foresight = -1.0f;
    // Road units per second the rider can move across the road.
    float lateralSpeed = 0.0f;
    // When set: only the things it accepts are judged (what the player can see, what is noticed).
    std::function<bool(const engine::Collider&)> noticed;
};

class RoadJudge {
public:
    static constexpr float RoadHalfWidth = 2.0f;  // the rider steers this far either side of the path

    // The best lateral place (road units from the path, right positive) for the rider of `gc`.
    static float ChooseTarget(GameController& gc, const RoadSight& sight, MoverSight& forecast);
    // Notes where every mover of the level stands now (from the menu on, so slides are seen start):
    // the expert's way, which sees the whole level.
    static void ObserveMovers(GameController& gc, MotionForecast& forecast);
};
