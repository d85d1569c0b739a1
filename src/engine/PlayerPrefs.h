#pragma once
// The preference store: integers by string key, kept in memory; Save() writes them all to
// "prefs.json" in the persistent data folder (atomically). A missing or damaged file reads as empty.
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes every key; false when the file could not be written (the reason is logged).
    static bool Save();
    /// Forgets what is in memory; the next access reads the file again (tests, a new session).
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
