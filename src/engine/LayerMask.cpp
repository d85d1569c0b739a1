/*
 * Keeps one shared table of 32 layer names and looks it up in both directions.
 */
#include "engine/LayerMask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& n = Names();
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string name) {
    // Numbers outside 8 to 31 are ignored silently, which keeps the built-in names fixed.
    if (layer >= 8 && layer < 32) Names()[layer] = std::move(name);
}

}  // namespace engine
