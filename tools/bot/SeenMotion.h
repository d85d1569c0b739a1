#pragma once
// The moving props of the track as a player knows them: only from what was seen of them on the
// screen. Every sighting is a footprint at a moment; from two or more the motion is learnt:
//   a turn   the box's heading changes: its rate and the point it turns about (a spinning bar,
//            a ring of cubes, a block circling the start all turn rigidly about some point);
//   a slide  the box moves without turning: its speed from the last two sightings, its ends
//            where it was seen to turn back, and once it has turned back twice at the same end
//            its period, after which its motion is foreseen as the stretch seen one period ago.
// Nothing is read from the movers themselves: a collider never seen is taken to stand still.
#include <deque>
#include <unordered_map>
#include <vector>

#include "MoverSight.h"

class SeenMotion : public MoverSight {
public:
    void Clear() override { tracks_.clear(); }
    // Seen moving since it came into view.
    bool IsMoving(const engine::Collider& collider) const override;
    // A sighting now (the game's clock); the caller looks only at what is on the screen.
    void Observe(const engine::Collider& collider) override;
    void Observe(const engine::Collider& collider, double now);
    // From the last sighting on, as far as what was learnt reaches.
    Footprint At(const engine::Collider& collider, float seconds) const override;
    // Forgets the colliders not seen for this long (they left the screen behind the rider).
    void Forget(double olderThan);

    // What was learnt of a collider, for the tests and the curious.
    struct Learnt {
        bool seen = false, turning = false, sliding = false;
        float turnRate = 0;             // radians per second, counter-clockwise seen from above
        engine::Vector3 turnCentre;     // the point the box turns about
        float speed = 0;                // along the slide, units per second (signed)
        int ends = 0;                   // ends of the slide seen (0, 1 or 2)
        double period = 0;              // seconds of a slide's whole cycle, 0 while not known
    };
    Learnt What(const engine::Collider& collider) const;

private:
    struct Sighting {
        double t = 0;
        Footprint print;
        float heading = 0;  // the box's x axis on the ground, radians, unwrapped from sighting to sighting
        float along = 0;    // place along the slide's line
    };
    struct Track {
        std::deque<Sighting> seen;  // the last few seconds
        bool moved = false;     // seen moving since it came into view
        bool lineKnown = false;
        engine::Vector3 origin, line;  // the slide's line: a point and a unit direction
        int lastSign = 0;              // of the last motion along the line
        std::vector<std::pair<double, float>> turns;  // when and where it turned back
        bool hasLo = false, hasHi = false;
        float lo = 0, hi = 0;
        double period = 0;
    };
    struct Motion {
        bool turning = false, sliding = false;
        float rate = 0;
        engine::Vector3 centre;
        float speed = 0;
    };
    Motion Estimate(const Track& track) const;
    float AlongAt(const Track& track, double t) const;

    std::unordered_map<int, Track> tracks_;
    double clock_ = 0;  // the latest sighting's time
};
