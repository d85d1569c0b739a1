/*
 * Damages, deletes or blocks the save file, then checks which record the store loads and which
 * files it leaves behind. A test seeds records with SaveCoins, spoils the bytes on disk, and makes
 * a new loader to stand for the next start of the game. Load and save are checked apart, because a
 * load may fall back to the backup while the unreadable file is dealt with at the next save.
 * Stored reads a file as a record, and Raw compares its exact bytes.
 */
#include <cerrno>
#include <fstream>

#include "SaveStoreFixture.h"
#include "engine/Debug.h"
#include "engine/platform/FileSystem.h"

using engine::Debug;
using engine::SaveFile;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

class DatabaseLoaderStorageTest : public testing_support::SaveStoreTest {
protected:
    // Saves one record through the store, as a pause would.
    void SaveCoins(int coins) {
        // The loader may come up with an earlier balance, so that is taken off first and the
        // amount is absolute: with 100 stored, SaveCoins(200) stores 200, not 300.
        DatabaseLoader* loader = MakeLoader();
        loader->PlayerData()->ReduceCoin(loader->PlayerData()->Coin());
        loader->PlayerData()->AddCoin(SafeInt(coins));
        loader->SaveData();
        Restart();
    }
    int LoadCoins() {
        int coins = MakeLoader()->PlayerData()->Coin();
        Restart();
        return coins;
    }
    // The default bytes are JSON cut off inside a number, so they cannot parse. The temporary
    // stream closes at the end of the statement, which puts the bytes on disk before the next
    // loader looks.
    static void Damage(const std::string& file, const std::string& bytes = "{\"data\": {\"coin\": 9") {
        std::ofstream(SaveFile::PathOf(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    // An absent file gives a marker text, so a comparison fails with a readable message.
    static std::string Raw(const std::string& file) {
        return engine::platform::ReadFile(SaveFile::PathOf(file)).value_or("<missing>");
    }
};

}  // namespace

TEST_F(DatabaseLoaderStorageTest, EachSaveKeepsThePreviousRecordAsTheBackup) {
    SaveCoins(100);
    EXPECT_FALSE(SaveFile::Exists(DatabaseLoader::BACKUP_FILE));  // nothing to keep yet
    SaveCoins(200);
    // This save moves 200 into the backup, replacing the 100 that the save before it put there.
    SaveCoins(300);
    EXPECT_EQ(Stored().coin, 300);
    EXPECT_EQ(Stored(DatabaseLoader::BACKUP_FILE).coin, 200);
    EXPECT_FALSE(SaveFile::Exists(DatabaseLoader::SAVE_FILE + ".tmp"));
}

TEST_F(DatabaseLoaderStorageTest, DamagedFileFallsBackToTheBackupThenToANewPlayer) {
    SaveCoins(100);
    SaveCoins(200);  // data.dat 200, backup 100
    Damage(DatabaseLoader::SAVE_FILE);
    const std::string damaged = Raw(DatabaseLoader::SAVE_FILE);

    // Lines logged while seeding would otherwise satisfy the searches below.
    Debug::ClearLines();
    DatabaseLoader* loader = MakeLoader();
    EXPECT_EQ(loader->PlayerData()->Coin(), 100);
    EXPECT_TRUE(Debug::Contains("the save file cannot be read"));
    EXPECT_TRUE(Debug::Contains("loaded the last good save from data.dat.bak"));
    EXPECT_EQ(Raw(DatabaseLoader::SAVE_FILE), damaged);  // loading leaves it alone

    // The next save puts the damaged file aside first and keeps the good backup as it was.
    loader->PlayerData()->AddCoin(SafeInt(5));
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE), damaged);
    EXPECT_TRUE(Debug::Contains("kept the unreadable save file as data.dat.damaged"));
    // 105 is the 100 read from the backup plus the 5 added; the 200 in the damaged file is lost to
    // play.
    EXPECT_EQ(Stored().coin, 105);
    EXPECT_EQ(Stored(DatabaseLoader::BACKUP_FILE).coin, 100);
    Restart();

    // Both damaged: a new player, and neither file is lost at the next save.
    Damage(DatabaseLoader::SAVE_FILE, "\x01\x02");
    Damage(DatabaseLoader::BACKUP_FILE, "[]");
    Debug::ClearLines();
    loader = MakeLoader();
    EXPECT_EQ(loader->PlayerData()->Coin(), 0);
    EXPECT_EQ(loader->PlayerData()->CurrentLevel(), 1);
    EXPECT_TRUE(Debug::Contains("the backup cannot be read either"));
    EXPECT_TRUE(Debug::Contains("starting a new player"));
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE), damaged);  // the earlier copy stays
    // The plain name is taken by the first damaged file, so this one gets a number; the third,
    // further down, gets .3.
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE + ".2"), "\x01\x02");
    EXPECT_EQ(Raw(DatabaseLoader::BACKUP_FILE), "[]");  // never replaced by a file that does not read
    EXPECT_EQ(Stored().coin, 0);
    EXPECT_EQ(loader->LoadNotice(), DatabaseLoader::ProgressNotice::Reset);
    // The save file reads well by now, but it holds the reset player. A loader that began from
    // damage must not rotate that record over the backup.
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::BACKUP_FILE), "[]") << "nor by the new player written over the damage";
    Restart();

    // The next start reads its save whole: the unreadable backup is kept aside, then replaced.
    loader = MakeLoader();
    EXPECT_EQ(loader->LoadNotice(), DatabaseLoader::ProgressNotice::None);
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE + ".3"), "[]");
    EXPECT_EQ(Stored(DatabaseLoader::BACKUP_FILE), Stored());  // good again from here on
}

TEST_F(DatabaseLoaderStorageTest, ARecordWithoutItsKeyIsDamagedAndTheBackupIsKept) {
    SaveCoins(100);
    SaveCoins(200);  // data.dat 200, backup 100
    // One flipped bit in the key: the record is there, under another name.
    std::string flipped = Raw(DatabaseLoader::SAVE_FILE);
    // The match starts at the opening quote, so +4 is the last letter of the key: 'a' (0x61)
    // becomes '`' (0x60). The text is still valid JSON, and a parse check alone would accept it.
    flipped[flipped.find("\"data\"") + 4] ^= 0x01;
    for (const std::string& bytes : {flipped, std::string("{}")}) {
        SCOPED_TRACE(bytes);
        Damage(DatabaseLoader::SAVE_FILE, bytes);
        DatabaseLoader* loader = MakeLoader();
        EXPECT_EQ(loader->PlayerData()->Coin(), 100) << "the backup is read";
        EXPECT_EQ(loader->LoadNotice(), DatabaseLoader::ProgressNotice::Restored);
        for (int save = 0; save < 3; ++save) {
            loader->SaveData();
            EXPECT_EQ(Stored(DatabaseLoader::BACKUP_FILE).coin, 100) << "save " << save;
        }
        EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE), bytes);
        EXPECT_EQ(Stored().coin, 100);
        Restart();
        // The damaged copy has to go as well: with its name taken, the second pass would store its
        // bytes under a numbered name and the check on DAMAGED_FILE would see the first pass's
        // bytes.
        for (const std::string& f : {DatabaseLoader::SAVE_FILE, DatabaseLoader::BACKUP_FILE, DatabaseLoader::DAMAGED_FILE})
            SaveFile::Delete(f);
        SaveCoins(100);
        SaveCoins(200);
    }
}

TEST_F(DatabaseLoaderStorageTest, AMissingSaveFileBesideABackupRestoresTheBackup) {
    SaveCoins(100);
    SaveCoins(200);
    // A backup proves that there was an earlier save, so this must not pass for a first start.
    SaveFile::Delete(DatabaseLoader::SAVE_FILE);
    DatabaseLoader* loader = MakeLoader();
    EXPECT_EQ(loader->PlayerData()->Coin(), 100);
    EXPECT_EQ(loader->LoadNotice(), DatabaseLoader::ProgressNotice::Restored);
    Restart();
    SaveFile::Delete(DatabaseLoader::BACKUP_FILE);
    SaveFile::Delete(DatabaseLoader::SAVE_FILE);
    EXPECT_EQ(MakeLoader()->LoadNotice(), DatabaseLoader::ProgressNotice::None) << "a first start says nothing";
}

TEST_F(DatabaseLoaderStorageTest, DamagedFileWithoutBackupStartsANewPlayer) {
    // The JSON and the key are both good here; the damage shows when the value, a string, is
    // turned into a record.
    Damage(DatabaseLoader::SAVE_FILE, "{\"data\": \"not a record\"}");
    Debug::ClearLines();
    DatabaseLoader* loader = MakeLoader();
    EXPECT_EQ(loader->PlayerData()->Coin(), 0);
    EXPECT_TRUE(Debug::Contains("there is no backup of the save; starting a new player"));
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE), "{\"data\": \"not a record\"}");
    EXPECT_FALSE(SaveFile::Exists(DatabaseLoader::BACKUP_FILE));
}

TEST_F(DatabaseLoaderStorageTest, FileDamagedWhileRunningIsPutAsideNotBackedUp) {
    SaveCoins(100);
    // The file is still good when it is loaded, so the store can notice the damage only by looking
    // at the file again when it saves.
    DatabaseLoader* loader = MakeLoader();
    Damage(DatabaseLoader::SAVE_FILE, "garbage");
    loader->SaveData();
    EXPECT_EQ(Raw(DatabaseLoader::DAMAGED_FILE), "garbage");
    EXPECT_FALSE(SaveFile::Exists(DatabaseLoader::BACKUP_FILE));
    EXPECT_EQ(Stored().coin, 100);
}

TEST_F(DatabaseLoaderStorageTest, NoSaveOverAnUnreadableFileThatCannotBeCopied) {
    Damage(DatabaseLoader::SAVE_FILE, "garbage");
    DatabaseLoader* loader = MakeLoader();
    // The disk is full: no copy can be written.
    engine::platform::SimulateWriteFailure(ENOSPC);
    // The unreadable bytes have nowhere to go, so the save is given up: keeping them comes before
    // writing the new record, and SaveProblem reports it.
    loader->SaveData();
    // Switched off before the checks, so that the simulated failure does not reach later tests.
    engine::platform::SimulateWriteFailure(0);
    EXPECT_EQ(Raw(DatabaseLoader::SAVE_FILE), "garbage");
    EXPECT_TRUE(Debug::Contains("not saving over it"));
    EXPECT_NE(loader->SaveProblem(), "");
}
