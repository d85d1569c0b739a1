#pragma once
// The level strip of the main menu: the page of six levels that holds the current one, the
// levels passed, the current one and those still ahead, over a bar filled up to the current one.
#include <vector>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UILevelGroup : public engine::Behaviour {
    ENGINE_TYPE(UILevelGroup);

public:
    static constexpr int NUMBER_PER_PAGE = 6;

    // Rebuilds the strip for the game controller's current level.
    void Show();
    // The same for a given level (L >= 1).
    void Show(int level);

    // Set in the scene.
    engine::Ref<engine::Image> slider;
    const engine::Sprite* levelOff = nullptr;
    const engine::Sprite* levelOn = nullptr;
    const engine::Sprite* levelActive = nullptr;
    std::vector<engine::Ref<engine::Text>> levelTextArray;
    std::vector<engine::Ref<engine::Image>> levelIconArray;
};
