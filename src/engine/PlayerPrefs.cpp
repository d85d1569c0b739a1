#include "engine/PlayerPrefs.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/PlayerJson.h"
#include "engine/platform/FileSystem.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, int, std::less<>> values;
    // The file did not read as a whole: its bytes are kept aside before the next save replaces it.
    std::optional<std::string> unreadable;
    // Something that cannot be read as bytes stands at the file's name (not a regular file, too
    // large): the next save moves it aside whole.
    bool moveAside = false;
};
Store& S() { return World::Get<Store>(); }

// One stored value: a whole number within the store's range (a fraction rounded down), or nothing.
std::optional<int> ReadValue(const nlohmann::json& v) {
    const std::optional<int64_t> n = PlayerJson::WholeNumber(v);
    if (n && *n >= INT32_MIN && *n <= INT32_MAX) return static_cast<int>(*n);
    return std::nullopt;
}

void Keep(Store& s, const std::string& key, const nlohmann::json* value, std::string_view text) {
    if (std::optional<int> v = value ? ReadValue(*value) : std::nullopt) {
        s.values[key] = *v;
        return;
    }
    constexpr size_t kShown = 80;  // a long value is named by its start
    const std::string shown = text.size() > kShown ? std::string(text.substr(0, kShown)) + "..." : std::string(text);
    Debug::LogWarning("PlayerPrefs: \"" + key + "\" holds " + shown +
                      ", not a whole number the game can use; its default is used");
}

// A file that is not JSON as a whole (a number no reader takes, a cut-off end) is read entry by
// entry, so one bad value costs only itself. False when even the entries cannot be told apart.
bool ReadEntryByEntry(Store& s, const std::string& text) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    // The end of a token that runs to the next ',' or '}' outside strings and brackets.
    auto tokenEnd = [&](size_t from) {
        int depth = 0;
        bool inString = false;
        for (size_t k = from; k < text.size(); ++k) {
            const char c = text[k];
            if (inString) {
                if (c == '\\') ++k;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) return k;
                --depth;
            } else if (c == ',' && depth == 0) {
                return k;
            }
        }
        return std::string::npos;
    };
    skipSpace();
    if (i >= text.size() || text[i] != '{') return false;
    ++i;
    for (;;) {
        skipSpace();
        if (i < text.size() && text[i] == '}') return true;
        if (i >= text.size() || text[i] != '"') return false;
        size_t close = i + 1;
        while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
        if (close >= text.size()) return false;
        std::string key;
        try {
            key = nlohmann::json::parse(text.substr(i, close - i + 1)).get<std::string>();
        } catch (const std::exception&) {
            return false;
        }
        i = close + 1;
        skipSpace();
        if (i >= text.size() || text[i] != ':') return false;
        const size_t end = tokenEnd(++i);
        if (end == std::string::npos) return false;
        std::string valueText = text.substr(i, end - i);
        while (!valueText.empty() && std::isspace(static_cast<unsigned char>(valueText.back()))) valueText.pop_back();
        while (!valueText.empty() && std::isspace(static_cast<unsigned char>(valueText.front()))) valueText.erase(0, 1);
        std::optional<nlohmann::json> value;
        try {
            value = PlayerJson::Parse(valueText);
        } catch (const std::exception&) {
        }
        Keep(s, key, value ? &*value : nullptr, valueText);
        i = end;
        if (text[i] == ',') ++i;
    }
}

Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    s.loaded = true;
    s.values.clear();
    s.unreadable.reset();
    const std::string path = PlayerPrefs::FilePath();
    platform::RemoveStaleTemporaries(path);
    std::string why;
    auto text = platform::ReadFile(path, PlayerJson::MAX_BYTES, &why);
    if (!text) {
        if (why == platform::kMissing) {
            Debug::Log("PlayerPrefs: no saved preferences yet, starting empty");
        } else {
            // A folder is left where it is (a save cannot replace it either); anything else goes.
            std::error_code ec;
            s.moveAside = !std::filesystem::is_directory(path, ec);
            Debug::LogWarning("PlayerPrefs: the preferences file cannot be read (" + why + "); starting empty");
        }
        return s;
    }
    nlohmann::json doc;
    try {
        doc = PlayerJson::Parse(*text);
    } catch (const std::exception& e) {
        s.unreadable = *text;
        const bool entries = ReadEntryByEntry(s, *text);
        Debug::LogWarning(std::string("PlayerPrefs: the preferences file is damaged (") + e.what() + "); " +
                          (entries ? "kept the values that still read" : "kept " + std::to_string(s.values.size()) +
                                                                              " value(s) read before the damage"));
        return s;
    }
    if (!doc.is_object()) {
        s.unreadable = *text;
        Debug::LogWarning("PlayerPrefs: the preferences file is not a set of named values; starting empty");
        return s;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) Keep(s, it.key(), &it.value(), it.value().dump());
    return s;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return platform::DataPath("prefs.json"); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it == v.end() ? defaultValue : it->second;
}

// Changes memory only; the file keeps the old value until Save.
void PlayerPrefs::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it != v.end()) v.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::Save(std::string* errorOut) {
    Store& s = Loaded();
    std::string error;
    if (s.moveAside) {
        if (!platform::MoveFile(FilePath(), FilePath() + ".damaged", &error)) {
            Debug::LogError("PlayerPrefs: could not move the unreadable preferences aside, not saving over them: " +
                            error);
            if (errorOut) *errorOut = error;
            return false;
        }
        Debug::LogWarning("PlayerPrefs: moved the unreadable preferences aside as prefs.json.damaged");
        s.moveAside = false;
    }
    if (s.unreadable) {
        // Rather no save than the loss of what a player may still want back.
        if (!platform::WriteFileAtomic(FilePath() + ".damaged", *s.unreadable, &error)) {
            Debug::LogError("PlayerPrefs: could not keep the damaged preferences aside, not saving over them: " + error);
            if (errorOut) *errorOut = error;
            return false;
        }
        Debug::LogWarning("PlayerPrefs: kept the damaged preferences as prefs.json.damaged");
        s.unreadable.reset();
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : s.values) doc[k] = v;
    if (!platform::WriteFileAtomic(FilePath(), doc.dump(2), &error)) {
        Debug::LogError("PlayerPrefs: could not save: " + error);
        if (errorOut) *errorOut = error;
        return false;
    }
    return true;
}

// The map is emptied on the next access, by Loaded, and changes not saved by then are lost.
void PlayerPrefs::Reload() { S().loaded = false; }

}  // namespace engine
