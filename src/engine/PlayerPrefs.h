#pragma once
// The preference store: integers by string key, kept in memory; Save() writes them all to
// "prefs.json" in the persistent data folder (atomically). A missing file reads as empty; a value
// that is not a whole number within range is left out (the caller's default is used, and the
// value is logged); a file that does not read as a whole gives what of it still reads, and its
// bytes are kept as "prefs.json.damaged" before the next save replaces it.
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes every key; false when the file could not be written (the reason is logged and
    /// given in `error`).
    static bool Save(std::string* error = nullptr);
    /// Forgets what is in memory; the next access reads the file again (tests, a new session).
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
