#pragma once
// The key-value save-file store: named entries in files of the persistent data folder, one JSON
// document per file (`{"<key>": <value>, ...}`, plain UTF-8 text, neither encrypted nor
// compressed), within the bounds of engine/PlayerJson.h. Values are converted with nlohmann's to_json/from_json, so a record type only
// needs those two functions. Every write replaces the whole file atomically (temporary file,
// flush, rename, flush the folder): a crash leaves the old file or the new one, never a mix.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A save file that exists but cannot be used: unreadable, not a regular file, beyond the bounds
/// of a player file (engine/PlayerJson.h: size and nesting), not JSON, or an entry of the wrong
/// shape. The message names the file (and the key) and the reason.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFile {
public:
    /// The value under `key` in `file`, or `defaultValue` when the file or the key is missing.
    /// Throws SaveFileError when the file is damaged or the value has another shape.
    template <class T>
    static T Load(std::string_view key, std::string_view file, T defaultValue) {
        std::optional<T> v = TryLoad<T>(key, file);
        return v ? std::move(*v) : std::move(defaultValue);
    }
    /// The value under `key`, or nothing when the file or the key is missing; throws SaveFileError
    /// as Load does.
    template <class T>
    static std::optional<T> TryLoad(std::string_view key, std::string_view file) {
        std::optional<nlohmann::json> entry = ReadEntry(key, file);
        if (!entry) return std::nullopt;
        try {
            return entry->get<T>();
        } catch (const std::exception& e) {  // the JSON library's errors and the record's own
            throw SaveFileError(std::string(file) + ": entry \"" + std::string(key) + "\" cannot be read: " + e.what());
        }
    }
    /// Stores `value` under `key`, keeping the file's other entries. A file that cannot be read
    /// is replaced by a new document (callers that care keep a copy first, see Copy). False, with
    /// the reason logged (and given in `error`), when the file could not be written.
    template <class T>
    static bool Save(std::string_view key, const T& value, std::string_view file, std::string* error = nullptr) {
        return WriteEntry(key, nlohmann::json(value), file, error);
    }

    /// The entry's JSON, or nothing when the file or the key is missing; throws SaveFileError.
    static std::optional<nlohmann::json> ReadEntry(std::string_view key, std::string_view file);
    static bool WriteEntry(std::string_view key, const nlohmann::json& value, std::string_view file,
                           std::string* error = nullptr);
    /// The whole document, or nothing when the file is missing; throws SaveFileError.
    static std::optional<nlohmann::json> ReadDocument(std::string_view file);

    static bool Exists(std::string_view file);
    /// A folder stands where the file should be (it can be neither read nor replaced).
    static bool IsDirectory(std::string_view file);
    /// Copies a file of the data folder byte for byte, atomically; false (logged, the reason in
    /// `error`) when `from` is missing or `to` could not be written.
    static bool Copy(std::string_view from, std::string_view to, std::string* error = nullptr);
    /// Keeps whatever stands at `from` under the name `to`: a copy of its bytes when it is a
    /// regular file within a player file's size, otherwise (a FIFO, a device, a file too large to
    /// read) the thing itself, moved. True when there is nothing at `from`; false (logged, the
    /// reason in `error`) when it could not be kept.
    static bool KeepAside(std::string_view from, std::string_view to, std::string* error = nullptr);
    /// Clears the temporary files that killed writes of `file` left behind.
    static void RemoveStaleTemporaries(std::string_view file);
    static void Delete(std::string_view file);
    /// Where `file` lives: the persistent data folder.
    static std::string PathOf(std::string_view file);
};

}  // namespace engine
