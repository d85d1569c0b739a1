/*
 * Applies the changes to the player's progress that need more than an assignment: limits on
 * numbers, and telling listeners of a new hat. Each operation here also raises the revision, by
 * which the save store notices something to write.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cstdint>

namespace Tessaly::Pendlow {

PlayerData::PlayerData(int coin, int level, int unlockedLevel, std::vector<ItemInfo> characters, int currentCharacter,
                       std::vector<ItemInfo> cubes, int currentCube, std::vector<ItemInfo> hats, int currentHat,
                       int lastGiftIndex, int cubeBonusLevel, int coinBonusLevel, int giftBoxDue)
    : _coin(std::max(0, coin)),
      _currentLevel(std::max(1, level)),
      _unlockedLevel(std::max(1, unlockedLevel)),
      _currentCharacter(currentCharacter),
      _currentCube(currentCube),
      _currentHat(currentHat),
      _lastGiftBoxIndex(lastGiftIndex),
      _characterList(std::move(characters)),
      _cubeList(std::move(cubes)),
      _hatList(std::move(hats)),
      _cubeLevel(std::max(1, cubeBonusLevel)),
      _coinBonusLevel(std::max(1, coinBonusLevel)),
      _giftBoxDue(std::max(0, giftBoxDue)) {}

void PlayerData::ReduceCoin(int value) {
    _coin = _coin - SafeInt(value);
    if (_coin.GetValue() < 0) _coin = SafeInt(0);
    ++_revision;
}

void PlayerData::AddCoin(SafeInt value) {
    // Added in 64 bits, since the counter's own + wraps: 2147483600 + 100 gives 2147483700, above
    // the limit, so the balance becomes 2147483647.
    const int64_t sum = static_cast<int64_t>(_coin.GetValue()) + value.GetValue();
    if (sum > INT32_MAX || sum < INT32_MIN)
        _coin = SafeInt(sum > 0 ? INT32_MAX : INT32_MIN);
    else
        _coin = _coin + value;
    ++_revision;
}

void PlayerData::SetUnlockedLevel(int level) {
    _unlockedLevel = std::max(_unlockedLevel, level);
    ++_revision;
}

void PlayerData::SetCurrentHat(int index) {
    // Compared before the index is overwritten; the event goes out last, so a handler reading
    // CurrentHat() finds the new one.
    const bool changed = index != _currentHat;
    _currentHat = index;
    ++_revision;
    if (changed) OnEquipmentChanged.Invoke(EquipmentType::Hat);
}

}  // namespace Tessaly::Pendlow
