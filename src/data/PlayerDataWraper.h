#pragma once
// The player's progress as the save file keeps it (entry "data" of "data.dat"): numbers as they
// are, items by their catalogue codes, so the catalogue may gain, lose or reorder items between
// versions. A new record is a new player's.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"

namespace Tessaly::Pendlow {

struct PlayerDataWraper {
    int coin = 0;
    int currentLevel = 1;
    int maxLevel = 1;
    std::string currentCharacter = Config::DEFAULT_CODE;
    std::string currentCube = Config::DEFAULT_CODE;
    std::string currentHat = Config::DEFAULT_CODE;
    // Codes of the owned items in catalogue order; absent in a new record.
    std::optional<std::vector<std::string>> characterBuy;
    std::optional<std::vector<std::string>> cubeBuy;
    std::optional<std::vector<std::string>> hatBuy;
    int lastGiftBoxIndex = 0;
    int cubeLvl = 1;
    int coinLvl = 1;
    // The level whose gift box was won and not opened yet (0: none). Files written before it
    // existed have no such field and read as none.
    int giftBoxDue = 0;

    bool operator==(const PlayerDataWraper&) const = default;
};

// Stored as a JSON object of the fields by name; an absent list is null. Reading takes a
// missing field from a new record, a number by its whole value (a fraction rounded down, 1e2 as
// 100, beyond the 32-bit range the nearest end of it), and refuses a field of another type (a
// number that is not a number, a code that is not text, a list that holds something else).
void to_json(nlohmann::json& j, const PlayerDataWraper& r);
void from_json(const nlohmann::json& j, PlayerDataWraper& r);

}  // namespace Tessaly::Pendlow
