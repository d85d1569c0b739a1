// Writing the generated set and checking committed resources against it: a drifted, missing or
// stray asset is reported, files the generator does not own are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assetgen/AssetSet.h"
#include "assetgen/Families.h"

namespace fs = std::filesystem;

namespace {

// A directory that lives as long as the object, so each test starts from an empty one and leaves
// nothing for the next.
class TempDir {
public:
    // mkdtemp replaces the X characters in place, so it needs a writable string and not a literal.
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "pendlow-assetgen-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Replaces a file that is already there; binary mode keeps the bytes exactly as given.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A match must begin the line, so a report may add details after the path.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) == 0; });
}

}  // namespace

TEST(AssetgenAssetSet, CheckFindsDriftedMissingAndStrayFiles) {
    assetgen::AssetSet set;
    set.AddText("UI/a.txt", "one");
    set.AddText("Sounds/b.txt", "two");
    set.AddText("Animation/c/d.txt", "three");
    TempDir dir;
    ASSERT_TRUE(set.WriteTo(dir.Path()));
    EXPECT_TRUE(set.Differences(dir.Path()).empty());

    WriteText(fs::path(dir.Path()) / "Scenes/Play.json", "{}");  // not the generator's folder
    EXPECT_TRUE(set.Differences(dir.Path()).empty());

    // The new text is as long as the old one, so comparing sizes alone would miss the change.
    WriteText(fs::path(dir.Path()) / "UI/a.txt", "onE");
    fs::remove(fs::path(dir.Path()) / "Sounds/b.txt");
    WriteText(fs::path(dir.Path()) / "Animation/c/old.txt", "stale");
    auto diff = set.Differences(dir.Path());
    // With three entries and three different mentions below, each problem is reported once and
    // nothing else is.
    EXPECT_EQ(diff.size(), 3u);
    EXPECT_TRUE(Mentions(diff, "changed: UI/a.txt")) << diff[0];
    EXPECT_TRUE(Mentions(diff, "missing: Sounds/b.txt"));
    EXPECT_TRUE(Mentions(diff, "not made by the generator: Animation/c/old.txt"));

    // A path can be added once; a second text for it is refused instead of replacing the first.
    EXPECT_THROW(set.AddText("UI/a.txt", "again"), std::logic_error);
}

TEST(AssetgenAssetSet, GiftBoxAtlasesListTheirFramesInPlayingOrder) {
    assetgen::AssetSet set;
    assetgen::MakeGiftBoxAnimations(set);
    for (const char* atlas : {"giftbox_idle", "giftbox_open"}) {
        SCOPED_TRACE(atlas);
        const auto& files = set.Files();
        auto it = files.find(std::string("Animation/") + atlas + ".json");
        ASSERT_NE(it, files.end());
        auto index = nlohmann::json::parse(it->second.begin(), it->second.end());
        EXPECT_EQ(index["type"], "SpriteAtlas");
        // Both atlases cut their frames from the same sheet, which must itself be in the set.
        EXPECT_EQ(index["sheet"], "Animation/giftbox_sheet");
        EXPECT_TRUE(files.count("Animation/giftbox_sheet.png"));
        std::vector<std::string> frames;
        for (const auto& sprite : index["sprites"]) frames.push_back(sprite["name"]);
        EXPECT_GE(frames.size(), 8u);
        EXPECT_LE(frames.size(), 12u);
        EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));  // name order is frame order
        // The two-digit suffix makes text order agree with number order: "_09" sorts before "_10",
        // while a bare "_9" would sort after it. The suffix must also equal the index, so
        // numbering starts at 00 without gaps.
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_TRUE(frames[i].ends_with("_" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
    }
}
