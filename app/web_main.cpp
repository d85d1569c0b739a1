// Pendlow in a browser: the resources come packed with the page, the player's files live in the
// browser's storage, and the game runs one frame per animation frame of the page. The page may
// pass the first scene as "?scene=NAME" (the renderer's sample scene is "Showcase").
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/run/WebRunner.h"
#include "engine/platform/WebServices.h"
#include "engine/platform/WebStorage.h"

namespace {

// Letters, digits and "_" only: the name picks a file under Scenes/.
// clang-format off
EM_JS(char*, pendlow_scene_from_address, (), {
    var name = new URLSearchParams(location.search).get("scene") || "";
    if (!/^[A-Za-z0-9_]{1,64}$/.test(name)) name = "";
    var size = lengthBytesUTF8(name) + 1;
    var p = _malloc(size);
    stringToUTF8(name, p, size);
    return p;
});
// clang-format on

std::unique_ptr<engine::run::WebRunner> g_runner;

void StartGame(bool kept) {
    if (!kept) engine::Debug::LogWarning("Web: progress is kept only while this page is open");
    engine::run::WebOptions options;
    char* scene = pendlow_scene_from_address();
    options.firstScene = scene ? scene : "";
    free(scene);
    g_runner = std::make_unique<engine::run::WebRunner>(options);
    try {
        if (!g_runner->Start()) g_runner.reset();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Web: cannot start: ") + e.what());
        g_runner.reset();
    }
}

}  // namespace

int main() {
    engine::Resources::SetRoot("/resources");
    engine::Application::SetServices(std::make_unique<engine::platform::WebServices>());
    // The game starts once the browser has handed back the files it kept.
    engine::platform::WebStorage::Mount("/data", &StartGame);
    return 0;
}
