#pragma once
// The three shop categories; also the argument of the player's equipment-change event.
#include <cstdint>

namespace Tessaly::Pendlow {

enum class EquipmentType : int32_t {
    Hat = 0,    // the shop's first tab
    Cloth = 1,  // characters (rider models); the second tab
    Cube = 2,   // cube skins; the third tab
};

}  // namespace Tessaly::Pendlow
