// Reading and writing the save file with its backup: a crash or a damaged file never costs the
// player more than the progress since the last good save.
#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"

using engine::Debug;
using engine::SaveFile;
using Tessaly::Pendlow::PlayerDataWraper;

std::optional<PlayerDataWraper> DatabaseLoader::ReadRecord(const std::string& file, std::string& why) {
    why.clear();
    try {
        if (std::optional<PlayerDataWraper> record = SaveFile::TryLoad<PlayerDataWraper>(KEY_DATA, file)) return record;
        // A document without the record is as damaged as one that does not parse: only a missing
        // file is a new player.
        if (SaveFile::Exists(file)) why = file + ": damaged (no \"" + KEY_DATA + "\" entry)";
    } catch (const std::exception& damaged) {
        why = damaged.what();
    }
    return std::nullopt;
}

void DatabaseLoader::LoadData() {
    // Writes that a kill cut short leave their temporary files; the old file is still whole.
    for (const std::string& f : {SAVE_FILE, BACKUP_FILE}) SaveFile::RemoveStaleTemporaries(f);
    PlayerDataWraper record;  // a new player
    std::string why;
    if (std::optional<PlayerDataWraper> saved = ReadRecord(SAVE_FILE, why)) {
        record = *saved;
    } else {
        const bool folder = SaveFile::IsDirectory(SAVE_FILE);
        const bool damaged = !folder && !why.empty();
        // A folder in the file's place is nothing to keep aside; saves go to the backup meanwhile.
        if (folder) {
            ReportSave(false, SAVE_FILE + " is a directory");
        } else if (damaged) {
            _saveFileDamaged = true;
            Debug::LogWarning("DatabaseLoader: the save file cannot be read (" + why + "); it is kept as it is");
        }
        std::string backupWhy;
        const std::optional<PlayerDataWraper> backup = ReadRecord(BACKUP_FILE, backupWhy);
        if (backup) {
            record = *backup;
            _backupSafeToReplace = true;
            Debug::Log("DatabaseLoader: loaded the last good save from " + BACKUP_FILE);
            if (!folder) _loadNotice = ProgressNotice::Restored;  // the folder has its own notice
        } else if (!backupWhy.empty()) {
            Debug::LogWarning("DatabaseLoader: the backup cannot be read either (" + backupWhy +
                              "); starting a new player");
        } else if (damaged || folder) {
            Debug::LogWarning("DatabaseLoader: there is no backup of the save; starting a new player");
        }
        if (!backup && (damaged || !backupWhy.empty())) {
            // Progress was there and is lost to this start: the player is told, and this new
            // player never becomes the backup (a later start that reads its save may).
            _loadNotice = ProgressNotice::Reset;
            _mayReplaceBackup = false;
        }
    }
    ClampRecord(record);
    _playerData = CreatePlayerData(record);
    _savedRevision = _playerData->Revision();
    _isReady = true;
}

namespace {

// How many levels each upgrade's price table allows. Without the tables the game still never
// builds more than a bounded stack or bonus road.
struct BonusCaps {
    int cube = DatabaseLoader::MAX_BONUS_LEVEL, coin = DatabaseLoader::MAX_BONUS_LEVEL;
};

BonusCaps ReadBonusCaps() {
    BonusCaps caps;
    const std::optional<std::string> text = engine::Resources::LoadText("LevelUpgradeInfo");
    if (!text) return caps;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        auto length = [&doc](const char* key) {
            auto it = doc.find(key);
            return it != doc.end() && it->is_array()
                       ? std::clamp<int>(static_cast<int>(it->size()), 1, DatabaseLoader::MAX_BONUS_LEVEL)
                       : DatabaseLoader::MAX_BONUS_LEVEL;
        };
        caps.cube = length("cubeUpgradeLevel");
        caps.coin = length("coinUpgradeLevel");
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("DatabaseLoader: the upgrade tables cannot be read (") + e.what() + ")");
    }
    return caps;
}

void Clamp(const char* field, int& value, int lowest, int highest) {
    const int kept = std::clamp(value, lowest, highest);
    if (kept == value) return;
    Debug::LogWarning(std::string("DatabaseLoader: saved ") + field + " " + std::to_string(value) +
                      " is out of reach; using " + std::to_string(kept));
    value = kept;
}

}  // namespace

void DatabaseLoader::ClampRecord(PlayerDataWraper& record) {
    const BonusCaps caps = ReadBonusCaps();
    Clamp("coin", record.coin, 0, INT32_MAX);
    Clamp("currentLevel", record.currentLevel, 1, MAX_LEVEL);
    Clamp("maxLevel", record.maxLevel, 1, MAX_LEVEL);
    Clamp("lastGiftBoxIndex", record.lastGiftBoxIndex, 0, MAX_LEVEL);
    Clamp("giftBoxDue", record.giftBoxDue, 0, MAX_LEVEL);
    Clamp("cubeLvl", record.cubeLvl, 1, caps.cube);
    Clamp("coinLvl", record.coinLvl, 1, caps.coin);
}

void DatabaseLoader::SaveData() {
    if (!_playerData) return;
    _saveRequested = false;
    _savedRevision = _playerData->Revision();
    const PlayerDataWraper record = CreateRecord();
    std::string error;
    if (SaveFile::IsDirectory(SAVE_FILE)) {
        // Nothing can replace a folder; the backup, which loading falls back to, keeps the progress.
        if (KeepDamagedBackupAside()) SaveFile::Save(KEY_DATA, record, BACKUP_FILE, &error);
        ReportSave(false, SAVE_FILE + " is a directory");
        return;
    }
    if (!_saveFileDamaged && SaveFile::Exists(SAVE_FILE)) {
        // The file about to be replaced is the last good record, if it still reads whole.
        std::string why;
        if (ReadRecord(SAVE_FILE, why)) {
            if (_mayReplaceBackup && KeepDamagedBackupAside() && SaveFile::Copy(SAVE_FILE, BACKUP_FILE))
                _backupSafeToReplace = true;
        } else if (!why.empty()) {
            Debug::LogWarning("DatabaseLoader: the save file no longer reads (" + why + ")");
            _saveFileDamaged = true;
        }
    }
    if (_saveFileDamaged) {
        if (!KeepAside(SAVE_FILE, "save file")) {  // rather no save than the loss of what may still be recovered
            ReportSave(false, "the unreadable " + SAVE_FILE + " cannot be kept aside");
            return;
        }
        _saveFileDamaged = false;
    }
    const bool saved = SaveFile::Save(KEY_DATA, record, SAVE_FILE, &error);
    if (saved)
        Debug::Log("DatabaseLoader: progress saved: level " + std::to_string(record.currentLevel) + ", coins " +
                   std::to_string(record.coin));
    ReportSave(saved, error);
}

bool DatabaseLoader::KeepDamagedBackupAside() {
    if (_backupSafeToReplace || !SaveFile::Exists(BACKUP_FILE)) return true;
    std::string why;
    if (ReadRecord(BACKUP_FILE, why) || why.empty()) return _backupSafeToReplace = true;
    Debug::LogWarning("DatabaseLoader: the backup cannot be read (" + why + ")");
    return _backupSafeToReplace = KeepAside(BACKUP_FILE, "backup");
}

void DatabaseLoader::ReportSave(bool saved, const std::string& reason) {
    const std::string problem = saved ? std::string() : reason.empty() ? "the file cannot be written" : reason;
    if (problem == _saveProblem) return;
    _saveProblem = problem;
    if (problem.empty())
        Debug::Log("DatabaseLoader: progress is saved again");
    else
        Debug::LogWarning("DatabaseLoader: Progress cannot be saved: " + problem);
}

bool DatabaseLoader::KeepAside(const std::string& file, const char* what) {
    if (!SaveFile::Exists(file)) return true;
    // The copies are numbered in the order they were kept ("data.dat.damaged" is the first).
    auto nameOf = [](int n) { return n == 1 ? DAMAGED_FILE : DAMAGED_FILE + "." + std::to_string(n); };
    std::vector<int> kept;
    int last = 0;
    for (int n = 1; n <= 1000; ++n)
        if (SaveFile::Exists(nameOf(n))) {
            kept.push_back(n);
            last = n;
        }
    const std::string aside = nameOf(last + 1);
    if (SaveFile::IsDirectory(file) || !SaveFile::KeepAside(file, aside)) {
        Debug::LogError(std::string("DatabaseLoader: could not keep a copy of the unreadable ") + what +
                        "; not saving over it");
        return false;
    }
    Debug::LogWarning(std::string("DatabaseLoader: kept the unreadable ") + what + " as " + aside +
                      " before saving over it");
    kept.push_back(last + 1);
    // Only the newest few: a file that keeps getting damaged must not fill the folder.
    for (size_t i = 0; i + MAX_DAMAGED_COPIES < kept.size(); ++i) SaveFile::Delete(nameOf(kept[i]));
    return true;
}
