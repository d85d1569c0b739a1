#pragma once
// How a recorded waypoint is reached: in a straight line, or on a quarter circle about its pivot.
#include <cstdint>

namespace Norvik {

enum class MoveType : int32_t {
    Straigth = 0,
    Circle = 1,
};

}  // namespace Norvik
