// Hostile and damaged saves, and data folders that work against the game: every value the
// store reads is brought within what the game can reach, and a folder that cannot take the
// save is reported to the player instead of losing progress or piling up files.
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>

#include "SaveStoreFixture.h"
#include "engine/Debug.h"
#include "engine/platform/FileSystem.h"

using engine::Debug;
using engine::SaveFile;
using Tessaly::Pendlow::PlayerData;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

// The shared fixture deletes only the save and its backup. These tests also leave numbered damaged
// copies, links and even a directory behind, so this one starts each test from an empty data
// folder and adds an upgrade table whose list lengths serve as the level caps.
class SaveStoreEdgeTest : public testing_support::SaveStoreTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it writes the catalogue and clears the resource
        // cache. The lengths of the lists written next, 4 and 3, are the caps expected for cubeLvl
        // and coinLvl.
        SaveStoreTest::SetUp();
        // Four cube upgrades (levels 1 to 4) and three coin upgrades.
        resources.Write("LevelUpgradeInfo.json", R"({"type": "LevelUpgradeInfo",
            "cubeUpgradeLevel": [{"price": 1}, {"price": 2}, {"price": 3}, {"price": 4}],
            "coinUpgradeLevel": [{"price": 1}, {"price": 2}, {"price": 3}]})");
        // remove_all also takes directories with their contents, and removes a symbolic link
        // itself rather than its target.
        for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
            std::filesystem::remove_all(e.path());
    }
    void TearDown() override {
        // The simulated failure is a setting of the platform layer, not of this fixture. Zero
        // turns it off, so a test that ends early cannot make the next test's writes fail.
        engine::platform::SimulateWriteFailure(0);
        SaveStoreTest::TearDown();
    }
    // Writes straight to the path, past the store's own save routine, so any bytes can be planted.
    // The stream is a temporary and closes at the end of the statement, so a loader made next sees
    // the whole text.
    static void WriteRaw(const std::string& file, const std::string& bytes) {
        std::ofstream(SaveFile::PathOf(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Matches a plain substring of the name, so ".tmp" finds both "x.tmp" and "x.tmp.12.1".
    // Directory order is unspecified, so callers should rely on the count and not on positions.
    static std::vector<std::string> FilesNamed(const std::string& part) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
            if (e.path().filename().string().find(part) != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }
};

}  // namespace

TEST_F(SaveStoreEdgeTest, EveryFieldIsBroughtWithinReachAndEachClampIsLogged) {
    struct Case {
        const char* field;
        // Kept as text because 18446744073709551615 does not fit a signed 64-bit integer and has
        // to reach the parser digit for digit.
        const char* raw;  // the JSON text stored
        int (*read)(const PlayerData&);
        int expected;
    };
    auto coin = [](const PlayerData& d) { return d.Coin(); };
    auto level = [](const PlayerData& d) { return d.CurrentLevel(); };
    auto maxLevel = [](const PlayerData& d) { return d.UnlockedLevel(); };
    auto gift = [](const PlayerData& d) { return d.LastGiftBoxIndex(); };
    auto cube = [](const PlayerData& d) { return d.CubeBonusLevel(); };
    auto coinLvl = [](const PlayerData& d) { return d.CoinBonusLevel(); };
    for (const Case& c : {
             Case{"coin", "-40", coin, 0},
             Case{"coin", "2147483648", coin, INT_MAX},  // one past the counter
             Case{"coin", "-9223372036854775808", coin, 0},
             Case{"currentLevel", "0", level, 1},
             Case{"currentLevel", "2000000000", level, DatabaseLoader::MAX_LEVEL},
             Case{"maxLevel", "-7", maxLevel, 1},
             Case{"maxLevel", "18446744073709551615", maxLevel, DatabaseLoader::MAX_LEVEL},
             Case{"lastGiftBoxIndex", "-3", gift, 0},
             Case{"cubeLvl", "100000", cube, 4},
             Case{"cubeLvl", "-1", cube, 1},
             Case{"coinLvl", "1000000000", coinLvl, 3},
             Case{"coinLvl", "99999999999", coinLvl, 3},
         }) {
        // Drops the previous case's loader, so MakeLoader has to read from disk. The raw record is
        // written after this, so nothing the old runtime does while closing can replace it.
        Restart();
        // A second field shows that one bad value does not cost the rest of the record. The coin
        // cases leave it out, or the object would hold the key "coin" twice.
        const std::string others = std::string(c.field) == "coin" ? "" : R"("coin": 500, )";
        WriteRaw(DatabaseLoader::SAVE_FILE, R"({"data": {)" + others + "\"" + c.field + "\": " + c.raw + "}}");
        Debug::ClearLines();
        const PlayerData& data = *MakeLoader()->PlayerData();
        EXPECT_EQ(c.read(data), c.expected) << c.field << " " << c.raw;
        EXPECT_TRUE(Debug::Contains(std::string("saved ") + c.field)) << c.field << " " << c.raw;
        if (std::string(c.field) != "coin") {
            EXPECT_EQ(data.Coin(), 500) << "the other fields are kept";
        }
    }
}

// One bad field rejects the whole record, not just that field: the second text says nothing about
// coins, yet 77 must come from the backup. 1e999 is beyond the range of a double, and the last
// text has a string as hatBuy.
TEST_F(SaveStoreEdgeTest, AValueOfTheWrongTypeOrUnreadableNumberFallsBackToTheBackup) {
    PlayerDataWraper good;
    good.coin = 77;
    good.currentLevel = 5;
    // Written once, before the loop, so every round also relies on the earlier loads having left
    // the backup readable.
    ASSERT_TRUE(SaveFile::Save(DatabaseLoader::KEY_DATA, good, DatabaseLoader::BACKUP_FILE));
    for (const char* raw :
         {R"({"data": {"coin": "lots"}})", R"({"data": {"currentLevel": [3]}})",
          R"({"data": {"coin": 1e999}})", R"({"data": {"hatBuy": "h1"}})"}) {
        Restart();
        WriteRaw(DatabaseLoader::SAVE_FILE, raw);
        DatabaseLoader* loader = MakeLoader();
        EXPECT_EQ(loader->PlayerData()->Coin(), 77) << raw;
        EXPECT_EQ(loader->PlayerData()->CurrentLevel(), 5) << raw;
    }
}

TEST_F(SaveStoreEdgeTest, NumbersWrittenAsFractionsOrExponentsKeepTheRecord) {
    struct Case {
        const char* raw;  // the fields stored
        int coins, level, cubeLvl;
        bool told;  // a number that is not whole is logged with what it was read as
    };
    // Fractions are cut off, not rounded: 1.999 gives level 1 and -0.5 gives 0 coins. 1e300 is far
    // beyond any integer and ends at 4, the length of the cube list. 1e2 and 3.0 are whole numbers
    // in another notation, so they must not be logged.
    for (const Case& c : {
             Case{R"("coin": 1e2, "currentLevel": 3.0, "cubeLvl": 2E0)", 100, 3, 2, false},
             Case{R"("coin": 500.5, "currentLevel": 2, "cubeLvl": 2.5)", 500, 2, 2, true},
             Case{R"("coin": -0.5, "currentLevel": 1.999, "cubeLvl": 1e300)", 0, 1, 4, true},
         }) {
        Restart();
        WriteRaw(DatabaseLoader::SAVE_FILE, std::string(R"({"data": {)") + c.raw + "}}");
        Debug::ClearLines();
        DatabaseLoader* loader = MakeLoader();
        const PlayerData& data = *loader->PlayerData();
        EXPECT_EQ(data.Coin(), c.coins) << c.raw;
        EXPECT_EQ(data.CurrentLevel(), c.level) << c.raw;
        EXPECT_EQ(data.CubeBonusLevel(), c.cubeLvl) << c.raw;
        EXPECT_EQ(Debug::Contains("is not a whole number"), c.told) << c.raw;
        EXPECT_EQ(loader->LoadNotice(), DatabaseLoader::ProgressNotice::None) << "the record was read, not replaced";
    }
}

TEST_F(SaveStoreEdgeTest, CoinsStopAtTheTopOfTheCounterInsteadOfWrappingToADebt) {
    DatabaseLoader* loader = MakeLoader();
    PlayerData& data = *loader->PlayerData();
    // With no save the balance starts at 0, so this leaves room for 10 more. The next 200
    // overshoot by 190, which are dropped.
    data.AddCoin(SafeInt(INT_MAX - 10));
    data.AddCoin(SafeInt(200));  // a run's pay
    EXPECT_EQ(data.Coin(), INT_MAX);
    data.AddCoin(SafeInt(-1000));  // and a purchase still pays from there
    EXPECT_EQ(data.Coin(), INT_MAX - 1000);
    // The result panel's unpaid total is counted into the save, at the top as well.
    loader->SetUnpaidRunTotal(5000);
    // The balance is INT_MAX - 1000 here, so adding the unpaid 5000 would pass the top by 4000.
    // The sum written to the record has to be limited too, not just AddCoin.
    loader->SaveData();
    EXPECT_EQ(Stored().coin, INT_MAX);
}

TEST_F(SaveStoreEdgeTest, AFolderInPlaceOfTheSaveIsReportedAndTheProgressGoesToTheBackup) {
    // Made before the loader, because the problem must already be known after loading, before the
    // first save is tried.
    std::filesystem::create_directory(SaveFile::PathOf(DatabaseLoader::SAVE_FILE));
    DatabaseLoader* loader = MakeLoader();
    EXPECT_EQ(loader->SaveProblem(), "data.dat is a directory");
    // Saves repeatedly, so a failure that left a file behind each time would show up below. The
    // three tens make the 30 read after the restart.
    for (int i = 0; i < 3; ++i) {
        loader->PlayerData()->AddCoin(SafeInt(10));
        loader->SaveData();
    }
    EXPECT_EQ(loader->SaveProblem(), "data.dat is a directory");
    EXPECT_TRUE(FilesNamed("damaged").empty()) << "a folder is not copied aside";
    EXPECT_TRUE(FilesNamed(".tmp").empty());
    Restart();
    EXPECT_EQ(MakeLoader()->PlayerData()->Coin(), 30) << "the next start reads the backup";
}

TEST_F(SaveStoreEdgeTest, ALinkAtTheTemporaryNameIsNeverFollowed) {
    const std::string outside = (std::filesystem::path(resources.Root()) / "outside.txt").string();
    std::ofstream(outside) << "not the game's";
    // The loader comes before the links because a load clears leftover temporary files and could
    // remove them before a save meets them.
    DatabaseLoader* loader = MakeLoader();
    // The old fixed name, and the names this process's next writes would pick.
    std::vector<std::string> names{DatabaseLoader::SAVE_FILE + ".tmp"};
    // Temporary names are the file name, ".tmp.", the process id and a counter. Three numbers for
    // two files, plus the fixed name, give seven links.
    for (int n = 1; n <= 3; ++n)
        for (const std::string& f : {DatabaseLoader::SAVE_FILE, DatabaseLoader::BACKUP_FILE})
            names.push_back(f + ".tmp." + std::to_string(getpid()) + "." + std::to_string(n));
    for (const std::string& name : names) std::filesystem::create_symlink(outside, SaveFile::PathOf(name));
    loader->PlayerData()->AddCoin(SafeInt(42));
    loader->SaveData();
    loader->SaveData();
    // A missing file reads as "" here, so deleting the target fails the check just as overwriting
    // it does.
    EXPECT_EQ(engine::platform::ReadFile(outside).value_or(""), "not the game's");
    EXPECT_EQ(Stored().coin, 42);
    EXPECT_EQ(loader->SaveProblem(), "");
}

TEST_F(SaveStoreEdgeTest, AFolderThatCannotBeWrittenIsToldOnceAndLeavesNoHalfFiles) {
    DatabaseLoader* loader = MakeLoader();
    loader->PlayerData()->AddCoin(SafeInt(5));
    loader->SaveData();
    struct Case {
        int error;
        const char* says;
    };
    for (const Case& c : {Case{ENOSPC, "No space left on device"}, Case{EROFS, "Read-only file system"},
                          Case{EACCES, "Permission denied"}}) {
        engine::platform::SimulateWriteFailure(c.error);
        Debug::ClearLines();
        // Changes the balance to 6 so there is something new to save, while the file must stay at
        // 5.
        loader->PlayerData()->AddCoin(SafeInt(1));
        loader->SaveData();
        // The second failed save repeats the same error and must not add another message to the
        // log.
        loader->SaveData();
        EXPECT_NE(loader->SaveProblem().find(c.says), std::string::npos) << loader->SaveProblem();
        int told = 0;
        for (const auto& line : Debug::Lines()) told += line.text.find("Progress cannot be saved") != std::string::npos;
        EXPECT_EQ(told, 1) << c.says;
        EXPECT_TRUE(FilesNamed(".tmp").empty()) << c.says;
        EXPECT_EQ(Stored().coin, 5) << "the last good save stays";
        // With writing possible again, the next save stores 6 and clears the problem. Taking one
        // coin off and saving once more puts 5 back on disk, which the next case's check depends
        // on.
        engine::platform::SimulateWriteFailure(0);
        loader->SaveData();
        EXPECT_EQ(loader->SaveProblem(), "");
        loader->PlayerData()->ReduceCoin(1);
        loader->SaveData();
    }
}

TEST_F(SaveStoreEdgeTest, OnlyTheNewestDamagedCopiesAreKept) {
    // Makes three more damaged files than may be kept, each found by a fresh loader.
    for (int i = 0; i < DatabaseLoader::MAX_DAMAGED_COPIES + 3; ++i) {
        Restart();
        WriteRaw(DatabaseLoader::SAVE_FILE, "damage " + std::to_string(i));
        MakeLoader()->SaveData();
    }
    const std::vector<std::string> kept = FilesNamed("damaged");
    EXPECT_EQ(kept.size(), static_cast<size_t>(DatabaseLoader::MAX_DAMAGED_COPIES));
    // Copies are numbered from 1 while the loop counts from 0, so the copy with suffix
    // MAX_DAMAGED_COPIES + 3 holds the text "damage " followed by MAX_DAMAGED_COPIES + 2. The
    // numbers go on rising after old copies are dropped.
    const std::string last =
        DatabaseLoader::DAMAGED_FILE + "." + std::to_string(DatabaseLoader::MAX_DAMAGED_COPIES + 3);
    EXPECT_EQ(engine::platform::ReadFile(SaveFile::PathOf(last)).value_or(""),
              "damage " + std::to_string(DatabaseLoader::MAX_DAMAGED_COPIES + 2));
}

TEST_F(SaveStoreEdgeTest, ChangesOfAFrameMakeOneWriteAndAQuietFrameNone) {
    // Static, so the hook can count without capturing anything. The hook is set before MakeLoader,
    // so a write made while loading would count as well.
    static int writes = 0;
    engine::platform::SetAfterWriteHook([] { ++writes; });
    DatabaseLoader* loader = MakeLoader();
    Step();
    EXPECT_EQ(writes, 0) << "nothing changed";
    PlayerData& data = *loader->PlayerData();
    data.AddCoin(SafeInt(100));  // a burst: pay, buy, choose
    data.ReduceCoin(30);
    data.SetCurrentCube(2);
    data.CubeItems()[2].Unlock();
    Step();
    // How many file writes one save takes is not fixed here. The count is only a baseline that the
    // quiet frames must not raise.
    const int oneSave = writes;
    EXPECT_GE(oneSave, 1);
    EXPECT_EQ(Stored().coin, 70);
    // Index 2 of the fixture's cube list is "k2". The cube was chosen before it was unlocked,
    // which works because the save sees the state at the end of the frame.
    EXPECT_EQ(Stored().currentCube, "k2");
    Step(3);
    EXPECT_EQ(writes, oneSave) << "a quiet frame writes nothing";
    loader->GameSetting().vibraOn = false;  // a new setting is written too
    Step();
    // Reads the preference file again, so the check sees what reached the disk. The default of 1
    // makes a missing key fail.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Norvik::GameSetting::KEY_VIBRA, 1), 0);
    engine::platform::SetAfterWriteHook(nullptr);
}

TEST_F(SaveStoreEdgeTest, TheUnpaidTotalIsSavedOnceAndNeverPaidTwice) {
    DatabaseLoader* loader = MakeLoader();
    PlayerData& data = *loader->PlayerData();
    data.AddCoin(SafeInt(100));
    // The 40 stay out of the balance, which is still 100, and are added only to the stored record.
    loader->SetUnpaidRunTotal(40);  // the result panel shows +40
    Step();
    EXPECT_EQ(Stored().coin, 140) << "killed now, the run's total is kept";
    // Pausing and resuming must not add the total again, which would give 180.
    loader->OnApplicationPause(true);
    loader->OnApplicationPause(false);
    EXPECT_EQ(Stored().coin, 140);
    // After the resume the panel pays, three times with the video.
    data.AddCoin(SafeInt(120));
    // The total has to be cleared before the next save. Otherwise the record would hold 100 + 120
    // + 40 = 260 instead of 220.
    loader->SetUnpaidRunTotal(0);
    Step();
    EXPECT_EQ(Stored().coin, 220);
    Restart();
    EXPECT_EQ(MakeLoader()->PlayerData()->Coin(), 220);
}
