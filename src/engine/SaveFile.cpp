/*
 * Keeps named entries in JSON files of the data folder, holding no state between calls, so a read
 * always parses the file again. ReadEntry goes through ReadDocument, which tells a missing file
 * (nothing returned) from one that is there but unusable (SaveFileError). WriteEntry reads the
 * document, changes one entry and writes the whole of it back, while Copy moves raw bytes without
 * parsing.
 */
#include "engine/SaveFile.h"

#include <cstdio>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/platform/FileSystem.h"

namespace engine {

std::string SaveFile::PathOf(std::string_view file) { return platform::DataPath(file); }

bool SaveFile::Exists(std::string_view file) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return std::filesystem::exists(PathOf(file), ec);
}

bool SaveFile::IsDirectory(std::string_view file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link that leads to a folder is not reported as
    // a directory.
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
    std::optional<std::string> text = platform::ReadFile(path);
    if (!text) throw SaveFileError(std::string(file) + ": the file cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw SaveFileError(std::string(file) + ": damaged (not valid JSON: " + e.what() + ")");
    }
    // Valid JSON such as [1, 2] or 7 is refused too, because entries are looked up by key.
    if (!doc.is_object()) throw SaveFileError(std::string(file) + ": damaged (not a document of named entries)");
    return doc;
}

std::optional<nlohmann::json> SaveFile::ReadEntry(std::string_view key, std::string_view file) {
    std::optional<nlohmann::json> doc = ReadDocument(file);
    if (!doc) return std::nullopt;
    auto it = doc->find(key);
    if (it == doc->end()) return std::nullopt;
    return *it;
}

bool SaveFile::WriteEntry(std::string_view key, const nlohmann::json& value, std::string_view file,
                          std::string* errorOut) {
    // Stays an empty object when the file is missing or damaged, so the result then holds just the
    // new entry.
    nlohmann::json doc = nlohmann::json::object();
    try {
        if (std::optional<nlohmann::json> old = ReadDocument(file)) doc = std::move(*old);
    } catch (const SaveFileError& e) {
        Debug::LogWarning(std::string("SaveFile: replacing a file that cannot be read: ") + e.what());
    }
    doc[std::string(key)] = value;
    std::string error;
    if (!platform::WriteFileAtomic(PathOf(file), doc.dump(2), &error)) {
        Debug::LogError("SaveFile: could not save " + std::string(file) + ": " + error);
        if (errorOut) *errorOut = error;
        return false;
    }
    return true;
}

bool SaveFile::Copy(std::string_view from, std::string_view to, std::string* errorOut) {
    // The bytes are not parsed, so even a damaged file can be copied before WriteEntry replaces
    // it.
    std::optional<std::string> bytes = Exists(from) ? platform::ReadFile(PathOf(from)) : std::nullopt;
    if (!bytes) {
        Debug::LogError("SaveFile: cannot copy " + std::string(from) + ": it cannot be read");
        if (errorOut) *errorOut = std::string(from) + " cannot be read";
        return false;
    }
    std::string error;
    if (!platform::WriteFileAtomic(PathOf(to), *bytes, &error)) {
        Debug::LogError("SaveFile: could not copy " + std::string(from) + " to " + std::string(to) + ": " + error);
        if (errorOut) *errorOut = error;
        return false;
    }
    return true;
}

void SaveFile::Delete(std::string_view file) {
    // The result is dropped: deleting a file that does not exist is no error.
    std::error_code ec;
    std::filesystem::remove(PathOf(file), ec);
}

}  // namespace engine
