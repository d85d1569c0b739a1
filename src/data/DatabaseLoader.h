#pragma once
// The save store: the one place where the player's progress is read from and written to
// storage. It sits in the loading scene; when created it loads the settings and the save file,
// then survives every scene load, so the play and shop scenes reach the same player data through
// Instance(). Everything changes the data in memory; the store writes it at the end of every frame
// in which it changed (a won run at its finish line, a payment, a purchase, an upgrade, a new
// setting: one write for however many changes the frame made), and when the app is paused,
// resumed or quits.
//
// From the finish line of a won run until the result panel pays its total (three times that from
// the press of the x3 button), the saved balance already counts it: a game killed in between
// keeps the coins, and the panel's own payment (in memory) then only catches the balance up with
// the save.
//
// The save file "data.dat" keeps the record under "data". Before a save replaces it, a file that
// still reads whole is kept as "data.dat.bak" (the last good record); one that does not read (not
// JSON, beyond the bounds of a player file, no "data" entry, not a regular file) is put aside as
// "data.dat.damaged" (".2", ".3", ...: the newest few are kept), and so is a backup that does not
// read before anything replaces it. Loading falls back to the backup when "data.dat" cannot be
// read or is missing, and to a new player only when the backup cannot be read either; such a new
// player never replaces the backup during that run. The main menu tells the player once that
// progress was restored from the backup or reset, and whenever a save cannot be written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "data/GameSetting.h"
#include "data/ItemInfo.h"
#include "data/PlayerData.h"
#include "data/PlayerDataWraper.h"
#include "data/ShopItem.h"

class DatabaseLoader : public Singleton<DatabaseLoader> {
    ENGINE_TYPE(DatabaseLoader);

public:
    static inline const std::string SAVE_FILE = "data.dat";
    static inline const std::string KEY_DATA = "data";
    static inline const std::string BACKUP_FILE = "data.dat.bak";
    static inline const std::string DAMAGED_FILE = "data.dat.damaged";
    // Unreadable copies kept aside; the oldest go first.
    static constexpr int MAX_DAMAGED_COPIES = 5;
    // Levels beyond this are taken for damage (the game has a few hundred at most).
    static constexpr int MAX_LEVEL = 100000;
    // Bonus levels beyond their price tables cannot be bought; this bounds them when the tables
    // are missing.
    static constexpr int MAX_BONUS_LEVEL = 100;

    // Present from the moment the component is created.
    Tessaly::Pendlow::PlayerData* PlayerData() const { return _playerData.get(); }
    /// The player data of the live save store, or null when there is none.
    static Tessaly::Pendlow::PlayerData* CurrentPlayerData() {
        DatabaseLoader* db = Instance();
        return db ? db->PlayerData() : nullptr;
    }
    Norvik::GameSetting& GameSetting() { return _gameSetting; }
    void SetGameSetting(const Norvik::GameSetting& setting) { _gameSetting = setting; }
    // True once the player data exists (loading finishes within creation).
    bool IsReady() const { return _isReady; }

    // Reads the save file (or its backup, or starts a new player) and builds the player data.
    void LoadData();
    // Writes the player data to the save file, keeping the previous good record as the backup.
    void SaveData();
    // Asks for a write at the end of this frame (changes of the player data and the settings are
    // noticed without asking).
    void RequestSave() { _saveRequested = true; }
    // The won run's total that the result panel shows and has not paid yet (0: none); the save
    // counts it into the balance.
    void SetUnpaidRunTotal(int total);
    int UnpaidRunTotal() const { return _unpaidRunTotal; }
    // What loading did to the player's progress, for the main menu to tell once.
    enum class ProgressNotice : int32_t { None, Restored, Reset };
    ProgressNotice LoadNotice() const { return _loadNotice; }
    // The player has seen the notice.
    void LoadNoticeSeen() { _loadNotice = ProgressNotice::None; }
    // Why the last write failed, for the player ("" when it worked).
    const std::string& SaveProblem() const { return _saveProblem; }

    // One category's items from the catalogue: owned when the code is the default one or in
    // buyList; `currentIndex` is the entry whose code is currentCode (the last one if repeated,
    // 0 when none). No catalogue list: no items.
    static std::vector<Tessaly::Pendlow::ItemInfo> CreateItemList(
        const std::vector<const ShopItem*>* items, const std::string& currentCode,
        const std::optional<std::vector<std::string>>& buyList, int& currentIndex);
    static bool HasCode(const std::optional<std::vector<std::string>>& array, std::string_view code);
    // The codes of the owned items, in list order.
    static std::vector<std::string> CreateStringArray(const std::vector<Tessaly::Pendlow::ItemInfo>& items);
    // The player data of a record, its items rebuilt from the catalogue "ShopDatabase".
    static std::unique_ptr<Tessaly::Pendlow::PlayerData> CreatePlayerData(
        const Tessaly::Pendlow::PlayerDataWraper& record);
    // The record that SaveData writes.
    Tessaly::Pendlow::PlayerDataWraper CreateRecord() const;
    // Brings a record read from storage within what the game can reach, logging each field
    // changed with the value read: coins within the counter, levels from 1 to MAX_LEVEL, bonus
    // levels from 1 to the length of their price table in "LevelUpgradeInfo".
    static void ClampRecord(Tessaly::Pendlow::PlayerDataWraper& record);

    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void SaveEverything();
    // The record of a file read whole, or nothing with the reason in `why` ("" when the file is
    // missing). DatabaseLoader.Storage.cpp holds these.
    static std::optional<Tessaly::Pendlow::PlayerDataWraper> ReadRecord(const std::string& file, std::string& why);
    // Keeps an unreadable file under a free "data.dat.damaged" name; `what` names it in the log.
    bool KeepAside(const std::string& file, const char* what);
    // True when the backup may be written: it reads whole, is missing, or was kept aside.
    bool KeepDamagedBackupAside();
    void ReportSave(bool saved, const std::string& reason);

    bool _isReady = false;
    std::unique_ptr<Tessaly::Pendlow::PlayerData> _playerData;
    Norvik::GameSetting _gameSetting;
    // "data.dat" could not be read when loading and has not been put aside yet.
    bool _saveFileDamaged = false;
    // Replacing the backup loses nothing: it reads whole (read, or written from a file that did),
    // or it was kept aside.
    bool _backupSafeToReplace = false;
    // False in a run that started a new player over files that could not be read.
    bool _mayReplaceBackup = true;
    ProgressNotice _loadNotice = ProgressNotice::None;
    // What was last written: a frame whose end finds the same writes nothing.
    bool _saveRequested = false;
    uint64_t _savedRevision = 0;
    Norvik::GameSetting _savedSetting;
    int _unpaidRunTotal = 0;
    std::string _saveProblem;
};
