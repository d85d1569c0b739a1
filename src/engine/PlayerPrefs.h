#pragma once
// The preference store: integers by string key, kept in memory; Save() writes them all to
// "prefs.json" in the persistent data folder (atomically). A missing file reads as empty; a number
// reads as its whole value (a fraction rounded down); a value that is not a number within range is
// left out (the caller's default is used, and the value is logged); a file that does not read as
// a whole (beyond the bounds of engine/PlayerJson.h, or not JSON) gives what of it still reads,
// and its bytes are kept as "prefs.json.damaged" before the next save replaces it; something that
// is not a regular file (a FIFO, a device), or one too large to read, is moved there instead.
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
