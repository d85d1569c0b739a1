// Pendlow in a browser: the resources come packed with the page, the player's files live in the
// browser's storage, and the game runs one frame per animation frame of the page. The page may
// pass the first scene as "?scene=NAME" (the renderer's sample scene is "Showcase"). A language
// with fonts of its own (Japanese, Korean, Chinese) has them fetched beside the page before the
// game starts, so only its players download them.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/run/WebRunner.h"
#include "engine/platform/WebServices.h"
#include "engine/platform/WebStorage.h"
#include "engine/ui/Localization.h"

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
// This build's version (the page's), so a font of an older build is never taken from a cache;
// the page keeps the fetched addresses, for its offline copy to take them too.
EM_JS(char*, pendlow_font_address, (const char* file), {
    var address = UTF8ToString(file) + (typeof pendlowVersion === "string" ? "?v=" + pendlowVersion : "");
    (window.pendlowLanguageFiles = window.pendlowLanguageFiles || []).push(address);
    var size = lengthBytesUTF8(address) + 1;
    var p = _malloc(size);
    stringToUTF8(address, p, size);
    return p;
});
// clang-format on

std::unique_ptr<engine::run::WebRunner> g_runner;
int g_fontsPending = 0;
bool g_fontMissing = false;

void Launch() {
    // Without its fonts a language would draw boxes: English has its letters in the page.
    if (g_fontMissing) {
        engine::Debug::LogWarning("Web: the fonts of " + engine::Localization::CurrentLanguage() +
                                  " could not be fetched; the game speaks English");
        engine::Localization::SetLanguage("en");
    }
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

void FontArrived(const char* file) {
    engine::Debug::Log(std::string("Web: fetched ") + file);
    if (--g_fontsPending == 0) Launch();
}

void FontFailed(const char* file) {
    engine::Debug::LogWarning(std::string("Web: cannot fetch ") + file);
    g_fontMissing = true;
    if (--g_fontsPending == 0) Launch();
}

// The files of the fonts "Fonts/Languages" names for the player's language that the page's
// package leaves out ("Fonts/NotoSansCJKjp-Regular" -> "NotoSansCJKjp-Regular.otf").
std::vector<std::string> MissingLanguageFonts() {
    std::vector<std::string> files;
    auto text = engine::Resources::LoadText("Fonts/Languages");
    if (!text) return files;
    try {
        const auto doc = nlohmann::json::parse(*text);
        const auto entry = doc.find(engine::Localization::CurrentLanguage());
        if (entry == doc.end() || !entry->is_object()) return files;
        for (const auto& target : *entry) {
            if (!target.is_string()) continue;
            const std::string name = target.get<std::string>();
            const std::string file = name.substr(name.rfind('/') + 1) + ".otf";
            if (!std::filesystem::exists("/resources/" + name + ".otf")) files.push_back(file);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Web: Fonts/Languages: ") + e.what());
    }
    return files;
}

void StartGame(bool kept) {
    if (!kept) engine::Debug::LogWarning("Web: progress is kept only while this page is open");
    const std::vector<std::string> fonts = MissingLanguageFonts();
    if (fonts.empty()) return Launch();
    std::filesystem::create_directories("/resources/Fonts");
    g_fontsPending = static_cast<int>(fonts.size());
    for (const std::string& file : fonts) {
        char* address = pendlow_font_address(file.c_str());
        emscripten_async_wget(address, ("/resources/Fonts/" + file).c_str(), FontArrived, FontFailed);
        free(address);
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
