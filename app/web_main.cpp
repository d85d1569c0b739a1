// Pendlow in a browser: the resources come packed with the page, the player's files live in the
// browser's storage, and the game runs one frame per animation frame of the page. The page may
// pass the first scene as "?scene=NAME" (the renderer's sample scene is "Showcase"). The package
// holds English's tables and, of every other language, an empty table of its name: the player's
// language has its tables, and its fonts if it has its own (Japanese, Korean, Chinese), fetched
// beside the page before the game starts, so only its players download them.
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
// This build's version (the page's), so a file of an older build is never taken from a cache;
// the page keeps the fetched addresses, for its offline copy to take them too.
EM_JS(char*, pendlow_fetched_address, (const char* file), {
    var address = UTF8ToString(file) + (typeof pendlowVersion === "string" ? "?v=" + pendlowVersion : "");
    (window.pendlowLanguageFiles = window.pendlowLanguageFiles || []).push(address);
    var size = lengthBytesUTF8(address) + 1;
    var p = _malloc(size);
    stringToUTF8(address, p, size);
    return p;
});
// clang-format on

std::unique_ptr<engine::run::WebRunner> g_runner;
int g_pending = 0;
bool g_fontMissing = false;

void Launch() {
    // The fetched tables replace the empty ones the language was chosen by.
    engine::Localization::Reset();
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

void Arrived(const char* file) {
    engine::Debug::Log(std::string("Web: fetched ") + file);
    if (--g_pending == 0) Launch();
}

// A table that cannot be fetched leaves its terms to English; a font, the whole language.
void Failed(const char* file) {
    engine::Debug::LogWarning(std::string("Web: cannot fetch ") + file);
    if (std::string(file).size() > 4 && std::string(file).rfind(".otf") == std::string(file).size() - 4)
        g_fontMissing = true;
    if (--g_pending == 0) Launch();
}

// The player's language's tables, one beside each of English's ("de.json", "de.hud.json", ...),
// as paths below /resources.
std::vector<std::string> LanguageTables() {
    std::vector<std::string> files;
    const std::string language = engine::Localization::CurrentLanguage();
    if (language == "en") return files;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator("/resources/Localization", ec)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("en.", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
            files.push_back("Localization/" + language + name.substr(2));
    }
    return files;
}

// The fonts "Fonts/Languages" names for the player's language that the page's package leaves
// out, as paths below /resources ("Fonts/NotoSansCJKjp-Regular.otf").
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
            if (!std::filesystem::exists("/resources/" + name + ".otf")) files.push_back(name + ".otf");
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Web: Fonts/Languages: ") + e.what());
    }
    return files;
}

void StartGame(bool kept) {
    if (!kept) engine::Debug::LogWarning("Web: progress is kept only while this page is open");
    std::vector<std::string> files = LanguageTables();
    for (std::string& font : MissingLanguageFonts()) files.push_back(std::move(font));
    if (files.empty()) return Launch();
    std::filesystem::create_directories("/resources/Fonts");
    g_pending = static_cast<int>(files.size());
    for (const std::string& file : files) {
        // Beside the page by its name alone ("de.hud.json", "NotoSansCJKjp-Regular.otf").
        char* address = pendlow_fetched_address(file.substr(file.rfind('/') + 1).c_str());
        emscripten_async_wget(address, ("/resources/" + file).c_str(), Arrived, Failed);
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
