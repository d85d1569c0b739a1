#pragma once
// The kinds of looping motion a track obstacle can have.
#include <cstdint>

namespace Tessaly {

enum class MovementType : int32_t {
    Rotation = 0,
    Translate = 1,
    PingPong = 2,
};

}  // namespace Tessaly
