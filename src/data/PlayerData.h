#pragma once
// The player's progress in memory: coins, the level to play, the chosen character, cube and hat,
// the owned items of every shop category, the last gift-box level and the two upgrades. One
// exists while the app runs; the save store builds it at start-up and writes it back. The rider's
// character model follows hat changes through OnEquipmentChanged.
#include <cstdint>
#include <utility>
#include <vector>

#include "data/EquipmentType.h"
#include "data/ItemInfo.h"
#include "data/SafeInt.h"
#include "engine/Event.h"

namespace Tessaly::Pendlow {

class PlayerData {
public:
    // Numbers are clamped: coins from 0, levels and bonus levels from 1. Lists and indices are
    // taken as given (the save store builds them from the catalogue). A category without a list
    // is an empty one.
    PlayerData(int coin, int level, int unlockedLevel, std::vector<ItemInfo> characters, int currentCharacter,
               std::vector<ItemInfo> cubes, int currentCube, std::vector<ItemInfo> hats, int currentHat,
               int lastGiftIndex, int cubeBonusLevel, int coinBonusLevel, int giftBoxDue = 0);
    // The one player: a copy would take changes that the save store never sees.
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Handlers of OnEquipmentChanged; a member handler is removed by naming it again (one
    // registration per call), a plain one by its handle.
    template <class T>
    engine::ListenerHandle AddListener(T* object, void (T::*handler)(EquipmentType)) {
        return OnEquipmentChanged.AddListener(object, handler);
    }
    engine::ListenerHandle AddListener(std::function<void(EquipmentType)> handler) {
        return OnEquipmentChanged.AddListener(std::move(handler));
    }
    template <class T>
    void RemoveListener(T* object, void (T::*handler)(EquipmentType)) {
        OnEquipmentChanged.RemoveListener(object, handler);
    }
    void RemoveListener(engine::ListenerHandle handle) { OnEquipmentChanged.RemoveListener(handle); }

    int Coin() const { return _coin.GetValue(); }
    // Pays value; a balance that would go below 0 becomes 0.
    void ReduceCoin(int value);
    // Credits value (a negative counter pays). A balance at the top of the counter stays there
    // rather than wrapping round to a debt.
    void AddCoin(SafeInt value);

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; ++_revision; }
    int UnlockedLevel() const { return _unlockedLevel; }
    // Never decreases.
    void SetUnlockedLevel(int level);

    int CurrentCharacter() const { return _currentCharacter; }
    void SetCurrentCharacter(int index) { _currentCharacter = index; ++_revision; }
    int CurrentCube() const { return _currentCube; }
    void SetCurrentCube(int index) { _currentCube = index; ++_revision; }
    int CurrentHat() const { return _currentHat; }
    // A different hat tells the listeners (the character models wearing it).
    void SetCurrentHat(int index);

    // The lists themselves: the shop unlocks elements in place.
    std::vector<ItemInfo>& CharacterItems() { return _characterList; }
    std::vector<ItemInfo>& CubeItems() { return _cubeList; }
    std::vector<ItemInfo>& HatItems() { return _hatList; }
    const std::vector<ItemInfo>& CharacterItems() const { return _characterList; }
    const std::vector<ItemInfo>& CubeItems() const { return _cubeList; }
    const std::vector<ItemInfo>& HatItems() const { return _hatList; }
    int CharacterCount() const { return static_cast<int>(_characterList.size()); }
    int CubeCount() const { return static_cast<int>(_cubeList.size()); }
    int HatCount() const { return static_cast<int>(_hatList.size()); }

    int LastGiftBoxIndex() const { return _lastGiftBoxIndex; }
    void SetLastGiftBoxIndex(int level) { _lastGiftBoxIndex = level; ++_revision; }
    // The level whose gift box was won and has not been opened yet (0: none): it is offered
    // again until its first box opens, also after the game was closed with it up.
    int GiftBoxDue() const { return _giftBoxDue; }
    void SetGiftBoxDue(int level) { _giftBoxDue = level; ++_revision; }

    // The rider starts a level with this many cubes.
    int CubeBonusLevel() const { return _cubeLevel.GetValue(); }
    void UpgradeCubeBonus() { _cubeLevel = _cubeLevel++; ++_revision; }
    // Lengthens the bonus road of the finish.
    int CoinBonusLevel() const { return _coinBonusLevel.GetValue(); }
    void UpgradeCoinBonus() { _coinBonusLevel = _coinBonusLevel++; ++_revision; }

    // Goes up with every change made through the operations above, so the save store can tell
    // that there is something new to write. Unlocking an item in a list counts with the payment
    // or the choice that comes with it.
    uint64_t Revision() const { return _revision; }
    void MarkChanged() { ++_revision; }

private:
    SafeInt _coin;
    int _currentLevel;
    int _unlockedLevel;
    int _currentCharacter;
    int _currentCube;
    int _currentHat;
    int _lastGiftBoxIndex;
    std::vector<ItemInfo> _characterList;
    std::vector<ItemInfo> _cubeList;
    std::vector<ItemInfo> _hatList;
    SafeInt _cubeLevel;
    SafeInt _coinBonusLevel;
    int _giftBoxDue;
    engine::Event<EquipmentType> OnEquipmentChanged;
    uint64_t _revision = 0;
};

}  // namespace Tessaly::Pendlow
