// A damaged preferences file: each value that cannot be used costs only itself, and a file that
// does not read as a whole is kept aside before the next save replaces it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "data/GameSetting.h"
#include "engine/Debug.h"
#include "engine/PlayerJson.h"
#include "engine/PlayerPrefs.h"
#include "engine/platform/FileSystem.h"
#include "support/FifoWatch.h"

using engine::PlayerPrefs;

// Each case is written straight to the preferences file, read through PlayerPrefs, then saved over
// with one change and read again. The first half checks that a bad value does not take its
// neighbours with it, the second that what was readable also survives the save.
TEST(PlayerPrefsValues, ABadValueLosesOnlyItselfAndAnUnreadableFileIsKeptAside) {
    struct Case {
        std::string file;
        std::map<std::string, std::optional<int>> read;  // nothing: the caller's default
        // True where the text does not parse or goes beyond the bounds, false where it is
        // well-formed JSON with some unusable values.
        bool keptAside;
    };
    const std::string aside = PlayerPrefs::FilePath() + ".damaged";
    for (const Case& c : {
             // 1e999 is too large for a double, so the document fails to parse, yet sfx before it
             // and vibra after it still read as 0.
             Case{R"({"sfx": 0, "mouse": 1e999, "vibra": 0})", {{"sfx", 0}, {"mouse", {}}, {"vibra", 0}}, true},
             Case{R"({"sfx": 0, "mouse": "3", "graphic": 1.5, "vibra": 0, "first": 99999999999, "music": 1e0})",
                  {{"sfx", 0}, {"mouse", {}}, {"graphic", 1}, {"vibra", 0}, {"first", {}}, {"music", 1}},
                  false},
             // Beyond the bounds of a player file: damaged, what still reads is kept.
             Case{R"({"sfx": 0, "x": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "vibra": 0})",
                  {{"sfx", 0}, {"vibra", 0}, {"x", {}}},
                  true},
             Case{R"({"sfx": 0, "mouse": -2147483649, "graphic": [1], "vibra": 0 , "music": 0})",
                  {{"sfx", 0}, {"mouse", {}}, {"graphic", {}}, {"vibra", 0}, {"music", 0}},
                  false},
             Case{R"({"sfx": 0, "vibra": 0, "mus)", {{"sfx", 0}, {"vibra", 0}, {"music", {}}}, true},
             Case{R"({"sfx": 0, "mouse": 4 "vibra": 0})", {{"sfx", 0}, {"mouse", {}}}, true},
             Case{"[0, 1]", {{"sfx", {}}}, true},
         }) {
        // A copy left by the case before would upset the exists check below.
        std::filesystem::remove(aside);
        std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc) << c.file;
        PlayerPrefs::Reload();
        engine::Debug::ClearLines();
        for (const auto& [key, value] : c.read)
            EXPECT_EQ(PlayerPrefs::GetInt(key, -7), value.value_or(-7)) << c.file << " " << key;
        // Where mouse is listed as unusable, the log has to name it. The count comes first because
        // at throws on a key the case does not list.
        if (c.read.count("mouse") && !c.read.at("mouse")) {
            EXPECT_TRUE(engine::Debug::Contains("\"mouse\"")) << c.file;
        }

        // No case lists a readable mouse value, so writing 2 here cannot clash with the values
        // checked after the save.
        PlayerPrefs::SetInt("mouse", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(std::filesystem::exists(aside), c.keptAside) << c.file;
        if (c.keptAside) {
            EXPECT_EQ(engine::platform::ReadFile(aside).value_or(""), c.file);
        }
        // Drops what is in memory, so the checks below read what Save wrote.
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("mouse"), 2) << c.file;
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
    EXPECT_TRUE(setting.sfxOn);  // its default
    EXPECT_FALSE(setting.vibraOn);
    EXPECT_FALSE(setting.musicOn);
    EXPECT_EQ(setting.intensity, 3);
    EXPECT_TRUE(setting.graphic);
}

TEST(PlayerPrefsValues, AFileTooLargeOrNotRegularStartsEmptyAndIsMovedAsideWhole) {
    const std::string path = PlayerPrefs::FilePath(), aside = path + ".damaged";
    // Valid JSON padded with spaces to 10 bytes past MAX_BYTES, so its size is the sole reason to
    // refuse it.
    const std::string large = R"({"sfx": 0})" + std::string(engine::PlayerJson::MAX_BYTES, ' ');
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "too large");
        std::filesystem::remove(path);
        std::filesystem::remove(aside);
        if (!fifo) std::ofstream(path, std::ios::trunc) << large;
        testing_support::FifoWatch watch(fifo ? std::vector<std::string>{path} : std::vector<std::string>{});
        PlayerPrefs::Reload();
        // The large file holds sfx 0, so reading -7 shows that nothing was taken from it.
        EXPECT_EQ(PlayerPrefs::GetInt("sfx", -7), -7);
        watch.Done();
        EXPECT_FALSE(watch.Fired()) << "the start waited on a FIFO";
        PlayerPrefs::SetInt("sfx", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // lstat looks at the entry without opening it, so a FIFO moved aside cannot block the
        // test.
        struct stat st {};
        ASSERT_EQ(::lstat(aside.c_str(), &st), 0);
        EXPECT_EQ(S_ISFIFO(st.st_mode), fifo);
        if (!fifo) {
            EXPECT_EQ(engine::platform::ReadFile(aside).value_or(""), large);
        }
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("sfx", -7), 1);
    }
}
