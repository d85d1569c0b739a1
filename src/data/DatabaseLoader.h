#pragma once
// The save store: the one place where the player's progress is read from and written to
// storage. It sits in the loading scene; when created it loads the settings and the save file,
// then survives every scene load, so the play and shop scenes reach the same player data through
// Instance(). Everything changes the data in memory; it reaches storage only when the app is
// paused, resumed or quits.
//
// The save file "data.dat" keeps the record under "data". Before a save replaces it, a file that
// still reads is kept as "data.dat.bak" (the last good record); one that does not read is put
// aside as "data.dat.damaged" and never overwritten. Loading falls back to the backup when
// "data.dat" cannot be read, and to a new player only when the backup cannot be read either.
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

    // Present from the moment the component is created.
    Tessaly::Pendlow::PlayerData* PlayerData() const { return _playerData.get(); }
    Norvik::GameSetting& GameSetting() { return _gameSetting; }
    void SetGameSetting(const Norvik::GameSetting& setting) { _gameSetting = setting; }
    // True once the player data exists (loading finishes within creation).
    bool IsReady() const { return _isReady; }

    // Reads the save file (or its backup, or starts a new player) and builds the player data.
    void LoadData();
    // Writes the player data to the save file, keeping the previous good record as the backup.
    void SaveData();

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

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void SaveEverything();
    // Copies an unreadable "data.dat" to a free "data.dat.damaged" name (DatabaseLoader.Storage.cpp).
    bool PutDamagedFileAside();

    bool _isReady = false;
    std::unique_ptr<Tessaly::Pendlow::PlayerData> _playerData;
    Norvik::GameSetting _gameSetting;
    // "data.dat" could not be read when loading and has not been put aside yet.
    bool _saveFileDamaged = false;
};
