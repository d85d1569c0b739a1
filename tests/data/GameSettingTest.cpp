/*
 * Checks how the game's settings pass through PlayerPrefs: the defaults for missing keys, the
 * reading of stored numbers as flags, and the exact keys Save writes. The tests share one prefs
 * storage, so each clears it before it loads, and values are set before Load because that is when
 * the object takes them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/GameSetting.h"
#include "engine/PlayerPrefs.h"
#include "engine/platform/FileSystem.h"

using engine::PlayerPrefs;
using Norvik::GameSetting;

TEST(GameSetting, NewObjectAndFreshInstallDefaults) {
    GameSetting fresh;
    // A bare object does not claim a first run; that comes from Load finding no stored value.
    EXPECT_FALSE(fresh.firstRun);
    EXPECT_TRUE(fresh.musicOn && fresh.sfxOn && fresh.vibraOn);
    EXPECT_FALSE(fresh.graphic);
    EXPECT_EQ(fresh.intensity, 0);

    PlayerPrefs::DeleteAll();
    GameSetting s;
    s.Load();
    EXPECT_TRUE(s.firstRun);  // a missing "first" reads as the first run
    EXPECT_TRUE(s.musicOn);
    EXPECT_TRUE(s.sfxOn);
    EXPECT_TRUE(s.vibraOn);
    EXPECT_FALSE(s.graphic);
    EXPECT_EQ(s.intensity, 0);
}

TEST(GameSetting, OnlyAStoredOneTurnsAFlagOn) {
    struct Case {
        int stored;
        bool on;
    };
    // 2 and -1 tell a comparison with exactly 1 from a test for non-zero.
    for (auto c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::DeleteAll();
        for (const std::string& key :
             {GameSetting::KEY_FIRST_RUN, GameSetting::KEY_MUSIC, GameSetting::KEY_SOUND_EFFECT, GameSetting::KEY_VIBRA,
              GameSetting::KEY_GRAPHIC_QUALITY})
            PlayerPrefs::SetInt(key, c.stored);
        PlayerPrefs::SetInt(GameSetting::KEY_MOUSE_INTENSITY, c.stored);
        GameSetting s;
        s.Load();
        EXPECT_EQ(s.firstRun, c.on) << c.stored;
        EXPECT_EQ(s.musicOn, c.on) << c.stored;
        EXPECT_EQ(s.sfxOn, c.on) << c.stored;
        EXPECT_EQ(s.vibraOn, c.on) << c.stored;
        EXPECT_EQ(s.graphic, c.on) << c.stored;
        EXPECT_EQ(s.intensity, c.stored);  // the steering level is the number itself
    }
}

TEST(GameSetting, SaveWritesEveryKeyToStorage) {
    PlayerPrefs::DeleteAll();
    GameSetting s;
    // Loading from empty prefs matters: a bare object has firstRun off and would store "first" as
    // 0.
    s.Load();  // first and music as loaded: on
    s.sfxOn = false;
    s.vibraOn = false;
    s.graphic = true;
    s.graphicPicked = true;
    s.intensity = 3;
    s.Save();

    // Reads the file itself, so values that were set in memory but not written out would be
    // noticed.
    auto text = engine::platform::ReadFile(PlayerPrefs::FilePath());
    ASSERT_TRUE(text);
    const auto doc = nlohmann::json::parse(*text);
    // The whole document is compared, so an extra or a renamed key fails as well as a wrong value.
    EXPECT_EQ(
        doc,
        (nlohmann::json{
            {"first", 1}, {"music", 1}, {"sfx", 0}, {"vibra", 0}, {"mouse", 3}, {"graphic", 1}, {"graphicPicked", 1}}));

    // Drops what PlayerPrefs holds in memory, so the second object gets its values from the file.
    PlayerPrefs::Reload();
    GameSetting again;
    again.Load();
    EXPECT_FALSE(again.sfxOn);
    EXPECT_FALSE(again.vibraOn);
    EXPECT_TRUE(again.graphic);
    EXPECT_EQ(again.intensity, 3);
}

// Until the player sets the graphics switch the game adapts its quality; prefs saved before the
// switch was remembered keep their meaning: a stored "graphic" of 1 was the player's (it starts off).
TEST(GameSetting, TheGraphicsSwitchCountsAsPickedOnceThePlayerSetIt) {
    struct Case {
        const char* what;
        int graphic, picked;  // -1: not stored
        bool readsPicked;
    };
    // With no pick stored, graphic decides: 1 counts as picked, 0 does not. A stored pick of 1
    // counts even with graphic at 0, and a 7 does not count.
    const Case cases[] = {
        {"a fresh install", -1, -1, false},        {"graphics off saved before, never touched", 0, -1, false},
        {"graphics on saved before", 1, -1, true}, {"graphics set off by the player", 0, 1, true},
        {"a damaged pick", 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        // A negative value leaves the key out, which is a different case from storing 0.
        if (c.graphic >= 0) PlayerPrefs::SetInt(GameSetting::KEY_GRAPHIC_QUALITY, c.graphic);
        if (c.picked >= 0) PlayerPrefs::SetInt(GameSetting::KEY_GRAPHIC_PICKED, c.picked);
        GameSetting s;
        s.Load();
        EXPECT_EQ(s.graphicPicked, c.readsPicked);
        // The switch itself is read the same way whatever the pick says.
        EXPECT_EQ(s.graphic, c.graphic == 1);
    }
}
