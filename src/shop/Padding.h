#pragma once
// Inner margins of a shop grid page.
#include "engine/TypeRegistry.h"

namespace Tessaly::UI {

struct Padding {
    ENGINE_TYPE(Padding);

public:
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
};

}  // namespace Tessaly::UI
