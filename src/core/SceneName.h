#pragma once
// Scene names.
#include <string>

namespace Tessaly::Pendlow {

struct SceneName {
    SceneName() = delete;
    /// The play scene, loaded by the loading screen.
    static inline const std::string SCENE_PLAY = "Play";
    /// The shop, loaded on top of the play scene and unloaded when it closes.
    static inline const std::string SCENE_SHOP = "Shop";
};

}  // namespace Tessaly::Pendlow
