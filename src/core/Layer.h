#pragma once
// Layer names: stack cubes live on "Cube"; cubes thrown off by a trap move to "Default".
#include <string>

namespace Tessaly::Pendlow {

struct Layer {
    Layer() = delete;
    static inline const std::string LAYER_DEFAULT = "Default";
    static inline const std::string LAYER_CUBE = "Cube";
};

}  // namespace Tessaly::Pendlow
