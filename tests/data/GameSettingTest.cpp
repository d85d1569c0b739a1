/*
 * Checks how the game's settings are loaded from and saved to the stored preferences. A settings
 * object holds plain values: nothing reaches the preferences until Save, and Load replaces the
 * values with the stored ones or their defaults. The preferences are shared by the whole process,
 * so the tests clear them before they load.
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
    // A new object says no here, while loading from empty preferences says yes below. The first
    // run is known after Load, not before.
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

// Flags are compared with exactly 1, so 2 and -1 read as off although they are not zero.
TEST(GameSetting, OnlyAStoredOneTurnsAFlagOn) {
    struct Case {
        int stored;
        bool on;
    };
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

TEST(GameSetting, SaveWritesAllSixKeysToStorage) {
    PlayerPrefs::DeleteAll();
    GameSetting s;
    // Loading from empty preferences sets the first run flag, which is why the file below holds 1
    // for "first".
    s.Load();  // first and music as loaded: on
    s.sfxOn = false;
    s.vibraOn = false;
    s.graphic = true;
    s.intensity = 3;
    s.Save();

    // Read from the file itself, since asking PlayerPrefs could be answered from memory and would
    // not show that Save reached the disk.
    auto text = engine::platform::ReadFile(PlayerPrefs::FilePath());
    ASSERT_TRUE(text);
    const auto doc = nlohmann::json::parse(*text);
    // Compares the whole document, so an extra key fails the test just as a missing one does.
    EXPECT_EQ(doc,
              (nlohmann::json{{"first", 1}, {"music", 1}, {"sfx", 0}, {"vibra", 0}, {"mouse", 3}, {"graphic", 1}}));

    // Drops the values held in memory, so that the second object gets what the file holds.
    PlayerPrefs::Reload();
    GameSetting again;
    again.Load();
    EXPECT_FALSE(again.sfxOn);
    EXPECT_FALSE(again.vibraOn);
    EXPECT_TRUE(again.graphic);
    EXPECT_EQ(again.intensity, 3);
}
