#pragma once
// The player's files as a kill leaves them: what is in the data folder at one moment, put back
// later as the next start of the game finds it.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/FileSystem.h"

namespace testing_support {

using DataFiles = std::map<std::string, std::string>;

inline DataFiles FilesOf(const std::string& dir) {
    DataFiles files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().filename().string()] = engine::platform::ReadFile(e.path().string()).value_or("");
    return files;
}

inline void Restore(const std::string& dir, const DataFiles& files) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (!files.count(e.path().filename().string())) std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : files)
        std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
