#pragma once
// Named layers. Layers 0..7 are the engine's own; the project adds its names (resources
// "ProjectSettings", key "layers").
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    /// The layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    /// Gives a project layer a name (number 8..31).
    static void SetLayerName(int layer, std::string name);
    static int GetMask(std::string_view name) {
        int l = NameToLayer(name);
        return l < 0 ? 0 : (1 << l);
    }
};

}  // namespace engine
