#pragma once
// A waypoint written down as plain data (position, how it is reached, the turn's centre). The
// path follower itself works on the waypoint objects of the scene; this is the form a path can
// be stored in.
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "player/MoveType.h"
#include "player/Pivot.h"

namespace Norvik {

struct Waypoint {
    ENGINE_TYPE(Waypoint);

public:
    engine::Vector3 position;
    MoveType moveType = MoveType::Straigth;
    Pivot pivot;
};

}  // namespace Norvik
