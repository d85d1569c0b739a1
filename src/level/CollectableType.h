#pragma once
// The kind of a collectable item. Levels always say None: which pickup an item is follows from
// its template's tag and components.
#include <cstdint>

namespace Tessaly::Pendlow {

enum class CollectableType : int32_t {
    None = 0,
    Magnet = 1,
    SpeedUp = 2,
};

}  // namespace Tessaly::Pendlow
