// Reading and writing the save file with its backup: a crash or a damaged file never costs the
// player more than the progress since the last good save.
#include "data/DatabaseLoader.h"

#include "engine/Debug.h"
#include "engine/SaveFile.h"

using engine::Debug;
using engine::SaveFile;
using Tessaly::Pendlow::PlayerDataWraper;

void DatabaseLoader::LoadData() {
    PlayerDataWraper record;  // a new player
    try {
        record = SaveFile::Load(KEY_DATA, SAVE_FILE, PlayerDataWraper{});
    } catch (const std::exception& damaged) {
        _saveFileDamaged = true;
        Debug::LogWarning(std::string("DatabaseLoader: the save file cannot be read (") + damaged.what() +
                          "); it is kept as it is");
        try {
            if (std::optional<PlayerDataWraper> backup = SaveFile::TryLoad<PlayerDataWraper>(KEY_DATA, BACKUP_FILE)) {
                record = *backup;
                Debug::Log("DatabaseLoader: loaded the last good save from " + BACKUP_FILE);
            } else {
                Debug::LogWarning("DatabaseLoader: there is no backup of the save; starting a new player");
            }
        } catch (const std::exception& alsoDamaged) {
            record = PlayerDataWraper{};
            Debug::LogWarning(std::string("DatabaseLoader: the backup cannot be read either (") + alsoDamaged.what() +
                              "); starting a new player");
        }
    }
    _playerData = CreatePlayerData(record);
    _isReady = true;
}

void DatabaseLoader::SaveData() {
    if (!_playerData) return;
    const PlayerDataWraper record = CreateRecord();
    if (!_saveFileDamaged && SaveFile::Exists(SAVE_FILE)) {
        // The file about to be replaced is the last good record, if it still reads as one.
        try {
            if (SaveFile::TryLoad<PlayerDataWraper>(KEY_DATA, SAVE_FILE)) SaveFile::Copy(SAVE_FILE, BACKUP_FILE);
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("DatabaseLoader: the save file no longer reads (") + e.what() + ")");
            _saveFileDamaged = true;
        }
    }
    if (_saveFileDamaged) {
        if (!PutDamagedFileAside()) return;  // rather no save than the loss of what may still be recovered
        _saveFileDamaged = false;
    }
    SaveFile::Save(KEY_DATA, record, SAVE_FILE);
}

bool DatabaseLoader::PutDamagedFileAside() {
    if (!SaveFile::Exists(SAVE_FILE)) return true;
    // Earlier damaged copies are kept too: the first free name wins.
    std::string aside = DAMAGED_FILE;
    for (int n = 2; SaveFile::Exists(aside) && n <= 100; ++n) aside = DAMAGED_FILE + "." + std::to_string(n);
    if (!SaveFile::Copy(SAVE_FILE, aside)) {
        Debug::LogError("DatabaseLoader: could not keep a copy of the unreadable save file; not saving over it");
        return false;
    }
    Debug::LogWarning("DatabaseLoader: kept the unreadable save file as " + aside + " before saving over it");
    return true;
}
