#include "engine/PlayerPrefs.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, int, std::less<>> values;
};
Store& S() { return World::Get<Store>(); }

Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    s.loaded = true;
    s.values.clear();
    const std::string path = PlayerPrefs::FilePath();
    auto text = platform::ReadFile(path);
    if (!text) {
        Debug::Log("PlayerPrefs: no saved preferences yet, starting empty");
        return s;
    }
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.value().is_number_integer()) s.values[it.key()] = it.value().get<int>();
    } catch (const std::exception& e) {
        s.values.clear();
        Debug::LogWarning(std::string("PlayerPrefs: the preferences file is damaged (") + e.what() +
                          "); starting empty");
    }
    return s;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return platform::DataPath("prefs.json"); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it == v.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it != v.end()) v.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : Loaded().values) doc[k] = v;
    std::string error;
    if (!platform::WriteFileAtomic(FilePath(), doc.dump(2), &error)) {
        Debug::LogError("PlayerPrefs: could not save: " + error);
        return false;
    }
    return true;
}

void PlayerPrefs::Reload() { S().loaded = false; }

}  // namespace engine
