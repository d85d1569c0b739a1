#pragma once
// Everything the generators make, held in memory by resource path ("UI/Icons/coin.png") until it
// is written out or compared with the committed resources.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class AssetSet {
public:
    using Bytes = std::vector<uint8_t>;

    /// Adds a file; making the same path twice is a generator bug and throws.
    void Add(const std::string& path, Bytes bytes);
    void AddText(const std::string& path, const std::string& text);

    const std::map<std::string, Bytes>& Files() const { return files_; }

    /// Writes every file below `root`, making folders as needed. Returns false (and says why on
    /// stderr) when a file cannot be written.
    bool WriteTo(const std::string& root) const;
    /// What differs between this set and the files below `root`: missing, changed, and files in
    /// the generator's own folders that it does not make. Empty when they agree.
    std::vector<std::string> Differences(const std::string& root) const;

    /// The folders below the resources root that hold nothing but generated files.
    static const std::vector<std::string>& OwnedFolders();

private:
    std::map<std::string, Bytes> files_;
};

}  // namespace assetgen
