/*
 * Reads and writes named entries by handling the whole JSON document each time: a read parses the
 * file and takes one entry out, a write merges one entry into what was there and stores everything
 * again. Reading tells an absent file (nothing returned) from an unusable one (SaveFileError),
 * while writing and copying report failure as false with a log line. No document is kept between
 * calls, so saves to one file must follow one another: each starts from what is on disk.
 */
#include "engine/SaveFile.h"

#include <cstdio>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/PlayerJson.h"
#include "engine/platform/FileSystem.h"

namespace engine {

std::string SaveFile::PathOf(std::string_view file) { return platform::DataPath(file); }

bool SaveFile::Exists(std::string_view file) {
    std::error_code ec;
    return std::filesystem::exists(PathOf(file), ec);
}

bool SaveFile::IsDirectory(std::string_view file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link to a folder gives false here,
    // whereas Exists follows links.
    return std::filesystem::is_directory(std::filesystem::symlink_status(PathOf(file), ec));
}

void SaveFile::RemoveStaleTemporaries(std::string_view file) {
    if (int n = platform::RemoveStaleTemporaries(PathOf(file)))
        Debug::Log("SaveFile: removed " + std::to_string(n) + " unfinished temporary file(s) of " + std::string(file));
}

std::optional<nlohmann::json> SaveFile::ReadDocument(std::string_view file) {
    const std::string path = PathOf(file);
    if (!Exists(file)) return std::nullopt;
    if (IsDirectory(file)) throw SaveFileError(std::string(file) + " is a directory");
    std::string why;
    std::optional<std::string> text = platform::ReadFile(path, PlayerJson::MAX_BYTES, &why);
    if (!text) {
        if (why == platform::kMissing) return std::nullopt;  // gone since it was seen
        throw SaveFileError(std::string(file) + ": the file cannot be read (" + why + ")");
    }
    nlohmann::json doc;
    try {
        doc = PlayerJson::Parse(*text);
    } catch (const PlayerJsonError& e) {
        throw SaveFileError(std::string(file) + ": damaged (" + e.what() + ")");
    }
    // Valid JSON such as [1, 2] or 7 parses but has no keys, and the lookups by name in ReadEntry
    // and WriteEntry need an object.
    if (!doc.is_object()) throw SaveFileError(std::string(file) + ": damaged (not a document of named entries)");
    return doc;
}

std::optional<nlohmann::json> SaveFile::ReadEntry(std::string_view key, std::string_view file) {
    std::optional<nlohmann::json> doc = ReadDocument(file);
    if (!doc) return std::nullopt;
    auto it = doc->find(key);
    if (it == doc->end()) return std::nullopt;
    return std::move(*it);  // the entry alone, taken out of the document rather than copied
}

bool SaveFile::WriteEntry(std::string_view key, const nlohmann::json& value, std::string_view file,
                          std::string* errorOut) {
    // Stays an empty object when the file is missing or unreadable, so the new document then holds
    // this entry alone.
    nlohmann::json doc = nlohmann::json::object();
    try {
        if (std::optional<nlohmann::json> old = ReadDocument(file)) doc = std::move(*old);
    } catch (const SaveFileError& e) {
        Debug::LogWarning(std::string("SaveFile: replacing a file that cannot be read: ") + e.what());
    }
    doc[std::string(key)] = value;
    const std::string text = doc.dump(2);
    // Never a file that the next read would refuse.
    std::string error = PlayerJson::Refusal(text);
    // A refusal skips the write through the short circuit, which leaves the old file untouched and
    // the reason in error.
    if (error.empty() && platform::WriteFileAtomic(PathOf(file), text, &error)) return true;
    Debug::LogError("SaveFile: could not save " + std::string(file) + ": " + error);
    if (errorOut) *errorOut = error;
    return false;
}

// The bytes are not parsed, so a damaged document can be copied too, as long as it is within
// MAX_BYTES.
bool SaveFile::Copy(std::string_view from, std::string_view to, std::string* errorOut) {
    std::string error;
    std::optional<std::string> bytes = platform::ReadFile(PathOf(from), PlayerJson::MAX_BYTES, &error);
    if (!bytes) {
        Debug::LogError("SaveFile: cannot copy " + std::string(from) + ": it cannot be read (" + error + ")");
        if (errorOut) *errorOut = std::string(from) + " cannot be read";
        return false;
    }
    if (!platform::WriteFileAtomic(PathOf(to), *bytes, &error)) {
        Debug::LogError("SaveFile: could not copy " + std::string(from) + " to " + std::string(to) + ": " + error);
        if (errorOut) *errorOut = error;
        return false;
    }
    return true;
}

bool SaveFile::KeepAside(std::string_view from, std::string_view to, std::string* errorOut) {
    std::string why;
    std::optional<std::string> bytes = platform::ReadFile(PathOf(from), PlayerJson::MAX_BYTES, &why);
    if (!bytes && why == platform::kMissing) return true;
    std::string error;
    // With bytes in hand the original stays at `from`; after a move it is gone from there.
    if (bytes ? platform::WriteFileAtomic(PathOf(to), *bytes, &error)
              : platform::MoveFile(PathOf(from), PathOf(to), &error))
        return true;
    Debug::LogError("SaveFile: could not keep " + std::string(from) + " as " + std::string(to) + ": " + error);
    if (errorOut) *errorOut = error;
    return false;
}

// Errors are dropped and a missing file is no error; a caller that must know the outcome can ask
// Exists afterwards.
void SaveFile::Delete(std::string_view file) {
    std::error_code ec;
    std::filesystem::remove(PathOf(file), ec);
}

}  // namespace engine
