/*
 * Keeps the player's progress and settings in memory while the game runs and writes them out when
 * they change. Awake loads both, turning the flat saved record into a live PlayerData whose item
 * lists come from the shop catalogue joined with the saved codes. LateUpdate compares a revision
 * number and a settings snapshot with what was last written, so many changes in one frame cost one
 * save. Saving runs the other way: CreateRecord flattens PlayerData back into codes and numbers,
 * adding the run total not yet paid out.
 */
#include "data/DatabaseLoader.h"

#include <algorithm>
#include <cstdint>

#include "core/Config.h"
#include "data/ShopDatabase.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

using Tessaly::Pendlow::Config;
using Tessaly::Pendlow::ItemInfo;
using Tessaly::Pendlow::PlayerDataWraper;

ENGINE_REGISTER_COMPONENT(DatabaseLoader, "DatabaseLoader") {}

void DatabaseLoader::Awake() {
    _gameSetting = Norvik::GameSetting();
    _gameSetting.Load();
    // The snapshot equals what was just loaded, so the first LateUpdate does not write unchanged
    // settings back.
    _savedSetting = _gameSetting;
    LoadData();
    engine::DontDestroyOnLoad(gameObject());
}

// The end of every frame: what changed during it is written once, before the next frame can
// be the last one.
void DatabaseLoader::LateUpdate() {
    if (!_playerData) return;
    // SaveData clears the request and takes over the revision before it writes, so a failed save
    // is not repeated every frame; it waits for the next change, pause or quit.
    const bool dataChanged = _saveRequested || _playerData->Revision() != _savedRevision;
    const bool settingChanged = !(_gameSetting == _savedSetting);
    if (dataChanged) SaveData();
    if (settingChanged) {
        _gameSetting.Save();
        _savedSetting = _gameSetting;
    }
}

// Pausing and resuming both save: on a phone the app may never come back from the background.
void DatabaseLoader::OnApplicationPause(bool) { SaveEverything(); }

void DatabaseLoader::OnApplicationQuit() { SaveEverything(); }

// Saves without comparing revisions, which also gives an earlier failed write another try. Does
// nothing when Instance() is null.
void DatabaseLoader::SaveEverything() {
    if (DatabaseLoader* loader = Instance()) {
        loader->SaveData();
        loader->_gameSetting.Save();
        loader->_savedSetting = loader->_gameSetting;
    }
}

// The total replaces the previous one rather than adding to it. It lives outside PlayerData and
// does not move its revision, so the save has to be requested by hand.
void DatabaseLoader::SetUnpaidRunTotal(int total) {
    if (total == _unpaidRunTotal) return;
    _unpaidRunTotal = total;
    _saveRequested = true;
}

std::unique_ptr<Tessaly::Pendlow::PlayerData> DatabaseLoader::CreatePlayerData(const PlayerDataWraper& record) {
    const ShopDatabase* database = nullptr;
    try {
        // A LoadError leaves the pointer null, so the game goes on with three empty lists and
        // selection 0.
        database = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    } catch (const engine::LoadError& e) {
        engine::Debug::LogError(std::string("DatabaseLoader: the shop catalogue cannot be used: ") + e.what());
    }
    if (!database) engine::Debug::LogError("DatabaseLoader: no shop catalogue \"ShopDatabase\"; the shop is empty");

    int character = 0, cube = 0, hat = 0;
    auto characters = CreateItemList(database ? &database->characterItems : nullptr, record.currentCharacter,
                                     record.characterBuy, character);
    auto cubes = CreateItemList(database ? &database->cubeItems : nullptr, record.currentCube, record.cubeBuy, cube);
    auto hats = CreateItemList(database ? &database->hatItems : nullptr, record.currentHat, record.hatBuy, hat);
    return std::make_unique<Tessaly::Pendlow::PlayerData>(
        record.coin, record.currentLevel, record.maxLevel, std::move(characters), character, std::move(cubes), cube,
        std::move(hats), hat, record.lastGiftBoxIndex, record.cubeLvl, record.coinLvl, record.giftBoxDue);
}

// Positions in the result match the catalogue's, since PlayerData selects by index. With codes
// "a", a hole, "c" and current code "c", currentIndex becomes 2; an unknown code leaves it 0, and
// of duplicates the last one wins.
std::vector<ItemInfo> DatabaseLoader::CreateItemList(const std::vector<const ShopItem*>* items,
                                                     const std::string& currentCode,
                                                     const std::optional<std::vector<std::string>>& buyList,
                                                     int& currentIndex) {
    currentIndex = 0;
    std::vector<ItemInfo> list;
    if (!items) return list;
    list.reserve(items->size());
    for (size_t i = 0; i < items->size(); ++i) {
        const ShopItem* item = (*items)[i];
        if (!item) {  // a hole in the catalogue keeps its place, owning and showing nothing
            list.emplace_back(std::string(), nullptr, nullptr, nullptr, engine::Color::white(), false);
            continue;
        }
        const bool owned = item->code == Config::DEFAULT_CODE || HasCode(buyList, item->code);
        list.emplace_back(item->code, item->sprite, item->prefab, item->mat, item->skidMarkColor, owned);
        // The selection comes back by code, owned or not.
        if (item->code == currentCode) currentIndex = static_cast<int>(i);
    }
    return list;
}

// A missing list and an empty one both mean that nothing was bought.
bool DatabaseLoader::HasCode(const std::optional<std::vector<std::string>>& array, std::string_view code) {
    if (!array || array->empty()) return false;
    return std::find(array->begin(), array->end(), code) != array->end();
}

std::vector<std::string> DatabaseLoader::CreateStringArray(const std::vector<ItemInfo>& items) {
    std::vector<std::string> codes;
    for (const ItemInfo& item : items)
        if (item.Unlocked()) codes.push_back(item.Code());
    return codes;
}

namespace {

// An index outside the list, as with an empty catalogue, falls back to the default code.
const std::string& CodeAt(const std::vector<ItemInfo>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return Config::DEFAULT_CODE;
    return items[static_cast<size_t>(index)].Code();
}

}  // namespace

// Needs _playerData to be set, which SaveData checks first. Selections are stored as codes, so
// they survive a reordered catalogue. Coins are summed in 64 bits: 2147483600 plus 100 unpaid is
// stored as 2147483647 instead of overflowing.
PlayerDataWraper DatabaseLoader::CreateRecord() const {
    const Tessaly::Pendlow::PlayerData& data = *_playerData;
    PlayerDataWraper record;
    // The result panel's unpaid total is the player's already; the counter stops at its top.
    record.coin = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(data.Coin()) + _unpaidRunTotal, 0, INT32_MAX));
    record.currentLevel = data.CurrentLevel();
    record.maxLevel = data.UnlockedLevel();
    record.currentCharacter = CodeAt(data.CharacterItems(), data.CurrentCharacter());
    record.currentCube = CodeAt(data.CubeItems(), data.CurrentCube());
    record.currentHat = CodeAt(data.HatItems(), data.CurrentHat());
    record.characterBuy = CreateStringArray(data.CharacterItems());
    record.cubeBuy = CreateStringArray(data.CubeItems());
    record.hatBuy = CreateStringArray(data.HatItems());
    record.lastGiftBoxIndex = data.LastGiftBoxIndex();
    record.cubeLvl = data.CubeBonusLevel();
    record.coinLvl = data.CoinBonusLevel();
    record.giftBoxDue = data.GiftBoxDue();
    return record;
}
