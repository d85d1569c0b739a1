/*
 * Collects generated files in memory under relative paths, then writes them below a root folder or
 * compares them with what is there. Add fills the map that WriteTo and Differences read. Writing
 * deletes nothing, so a stale file in an owned folder stays until Differences reports it.
 */
#include "assetgen/AssetSet.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, AssetSet::Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

void AssetSet::Add(const std::string& path, Bytes bytes) {
    // emplace leaves an existing entry alone, so a second asset under the same path throws instead
    // of replacing the first.
    if (!files_.emplace(path, std::move(bytes)).second) throw std::logic_error("asset made twice: " + path);
}

void AssetSet::AddText(const std::string& path, const std::string& text) { Add(path, Bytes(text.begin(), text.end())); }

const std::vector<std::string>& AssetSet::OwnedFolders() {
    static const std::vector<std::string> folders = {"UI", "Effects", "Animation", "Sounds"};
    return folders;
}

bool AssetSet::WriteTo(const std::string& root) const {
    for (const auto& [path, bytes] : files_) {
        fs::path file = fs::path(root) / path;
        std::error_code ec;
        // The error is not examined here: without the folder, opening the file below fails and is
        // reported there.
        fs::create_directories(file.parent_path(), ec);
        // Written beside the target and renamed, so an interrupted run never leaves half a file.
        fs::path temp = file;
        temp += ".tmp";
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::cerr << "pendlow_assetgen: cannot write " << temp.string() << "\n";
                // Stops at the first failure; files already renamed stay in place.
                return false;
            }
        }
        fs::rename(temp, file, ec);
        if (ec) {
            std::cerr << "pendlow_assetgen: cannot write " << file.string() << ": " << ec.message() << "\n";
            return false;
        }
    }
    return true;
}

std::vector<std::string> AssetSet::Differences(const std::string& root) const {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : files_) {
        Bytes committed;
        if (!ReadFile(fs::path(root) / path, committed)) {
            out.push_back("missing: " + path);
        } else if (committed != bytes) {
            // If one version is a prefix of the other, this ends at the shorter length: 10 bytes
            // against 12 gives 10.
            size_t at = 0;
            while (at < committed.size() && at < bytes.size() && committed[at] == bytes[at]) ++at;
            out.push_back("changed: " + path + " (" + std::to_string(committed.size()) + " bytes committed, " +
                          std::to_string(bytes.size()) + " made, first difference at byte " + std::to_string(at) + ")");
        }
    }
    for (const auto& folder : OwnedFolders()) {
        fs::path dir = fs::path(root) / folder;
        std::error_code ec;
        // A missing folder has no extra files, and its expected ones are already listed as
        // missing.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            // The generic form uses forward slashes on every platform, so the lookup matches keys
            // written that way.
            std::string path = fs::relative(entry.path(), root).generic_string();
            if (!files_.count(path)) out.push_back("not made by the generator: " + path);
        }
    }
    return out;
}

}  // namespace assetgen
