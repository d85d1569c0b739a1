// A damaged preferences file: each value that cannot be used costs only itself, and a file that
// does not read as a whole is kept aside before the next save replaces it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "data/GameSetting.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/platform/FileSystem.h"

using engine::PlayerPrefs;

// Each case writes a file, reads it, saves over it and reads it again, so both the values rescued
// and the copy kept aside are checked.
TEST(PlayerPrefsValues, ABadValueLosesOnlyItselfAndAnUnreadableFileIsKeptAside) {
    struct Case {
        const char* file;
        std::map<std::string, std::optional<int>> read;  // nothing: the caller's default
        bool keptAside;
    };
    const std::string aside = PlayerPrefs::FilePath() + ".damaged";
    // The flag is true where the text as a whole is no valid JSON object (a number too large to
    // parse, a cut end, a missing comma, an array) and false where the JSON is sound but a value
    // is no 32-bit integer, such as -2147483649, one below the minimum.
    for (const Case& c : {
             Case{R"({"sfx": 0, "mouse": 1e999, "vibra": 0})", {{"sfx", 0}, {"mouse", {}}, {"vibra", 0}}, true},
             Case{R"({"sfx": 0, "mouse": "3", "graphic": 1.5, "vibra": 0, "first": 99999999999})",
                  {{"sfx", 0}, {"mouse", {}}, {"graphic", {}}, {"vibra", 0}, {"first", {}}},
                  false},
             Case{R"({"sfx": 0, "mouse": -2147483649, "graphic": [1], "vibra": 0 , "music": 0})",
                  {{"sfx", 0}, {"mouse", {}}, {"graphic", {}}, {"vibra", 0}, {"music", 0}},
                  false},
             Case{R"({"sfx": 0, "vibra": 0, "mus)", {{"sfx", 0}, {"vibra", 0}, {"music", {}}}, true},
             Case{R"({"sfx": 0, "mouse": 4 "vibra": 0})", {{"sfx", 0}, {"mouse", {}}}, true},
             Case{"[0, 1]", {{"sfx", {}}}, true},
         }) {
        // A copy left by the previous case would spoil the exists check below.
        std::filesystem::remove(aside);
        std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc) << c.file;
        PlayerPrefs::Reload();
        engine::Debug::ClearLines();
        // -7 appears in none of the texts, so getting it back means the default was used, and a
        // stored 0 can be told apart from it.
        for (const auto& [key, value] : c.read)
            EXPECT_EQ(PlayerPrefs::GetInt(key, -7), value.value_or(-7)) << c.file << " " << key;
        if (c.read.count("mouse") && !c.read.at("mouse")) {
            EXPECT_TRUE(engine::Debug::Contains("\"mouse\"")) << c.file;
        }

        PlayerPrefs::SetInt("mouse", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(std::filesystem::exists(aside), c.keptAside) << c.file;
        if (c.keptAside) {
            EXPECT_EQ(engine::platform::ReadFile(aside).value_or(""), c.file);
        }
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("mouse"), 2) << c.file;
        // Values read before the save must outlive it; "mouse" is bad in each case that lists it,
        // so the 2 written above does not clash with this loop.
        for (const auto& [key, value] : c.read)
            if (value) {
                EXPECT_EQ(PlayerPrefs::GetInt(key, -7), *value) << "kept through the save: " << key;
            }
    }
}

TEST(PlayerPrefsValues, OneBadSettingLeavesTheOthersAsThePlayerSetThem) {
    std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc)
        << R"({"first": 0, "music": 0, "sfx": 1e999, "vibra": 0, "mouse": 3, "graphic": 1})";
    PlayerPrefs::Reload();
    Norvik::GameSetting setting;
    setting.Load();
    // "music" and "vibra" are stored as 0 and come out false, so true here shows that the unusable
    // value was passed over and not read as 0.
    EXPECT_TRUE(setting.sfxOn);  // its default
    EXPECT_FALSE(setting.vibraOn);
    EXPECT_FALSE(setting.musicOn);
    EXPECT_EQ(setting.intensity, 3);
    EXPECT_TRUE(setting.graphic);
}
