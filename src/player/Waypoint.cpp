/*
 * Registers two plain records field by field: Pivot, and Waypoint, which holds a Pivot as its last
 * field.
 */
#include "player/Waypoint.h"

ENGINE_REGISTER_RECORD(Norvik::Pivot, "Pivot") {
    type.Field("x", &Norvik::Pivot::x).Field("y", &Norvik::Pivot::y).Field("z", &Norvik::Pivot::z);
}

ENGINE_REGISTER_RECORD(Norvik::Waypoint, "Waypoint") {
    type.Field("position", &Norvik::Waypoint::position)
        .Field("moveType", &Norvik::Waypoint::moveType)
        .Field("pivot", &Norvik::Waypoint::pivot);
}
