#pragma once
// The loading screen, the first thing the app shows: loads the play scene behind a filling bar
// and lets it take over once it is loaded and the player's data is ready.
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"

namespace engine {
class Image;
}

class LoadingController : public engine::Behaviour {
    ENGINE_TYPE(LoadingController);

public:
    void Start() override;
    void Update() override;

    engine::Routine LoadingWithProgess(std::string scene);

    std::shared_ptr<engine::AsyncOperation> ao;
    // Set in the scene.
    engine::Ref<engine::Image> loadingBar;
};
