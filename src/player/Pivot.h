#pragma once
// The centre of a recorded turn, as three plain floats.
#include "engine/TypeRegistry.h"

namespace Norvik {

struct Pivot {
    ENGINE_TYPE(Pivot);

public:
    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace Norvik
