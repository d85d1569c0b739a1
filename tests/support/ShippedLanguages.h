#pragma once
// The languages the game ships, read from its resources folder ("<lang>.json" beside the part
// tables "<lang>.hud.json"), sorted; usable while tests are being listed, before any world exists.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> languages;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(PENDLOW_SOURCE_RESOURCES) / "Localization", ec)) {
        const std::string name = f.path().filename().string();
        if (name.size() > 5 && name.find('.') == name.size() - 5 && name.compare(name.size() - 5, 5, ".json") == 0)
            languages.push_back(name.substr(0, name.size() - 5));
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

}  // namespace testing_support
