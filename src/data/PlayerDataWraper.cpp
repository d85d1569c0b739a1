/*
 * Translates the player's record to and from JSON, through the two functions that nlohmann::json
 * looks up for the type. Reading starts from a new record and lets each helper overwrite its field
 * only when the key is there; a value of the wrong type ends the read with an exception naming the
 * field. Numbers that had to be altered are logged and kept.
 */
#include "data/PlayerDataWraper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/PlayerJson.h"

namespace Tessaly::Pendlow {
namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const char* field, const char* why) {
    throw std::runtime_error(std::string("field \"") + field + "\" " + why);
}

// A number reads as its whole value (written as a fraction it is rounded down, 1e2 is 100); beyond
// the 32-bit range it reads as the nearest end of it (the save store then brings it within what
// the game can reach); anything else is refused.
void ReadInt(const json& j, const char* field, int& out) {
    auto it = j.find(field);
    if (it == j.end()) return;
    const std::optional<int64_t> v = engine::PlayerJson::WholeNumber(*it);
    if (!v) Refuse(field, "is not a number");
    out = static_cast<int>(std::clamp<int64_t>(*v, INT32_MIN, INT32_MAX));
    // A fraction such as 2.7 comes out as 2 with a warning, and 3000000000 as 2147483647 with the
    // other one; 1e2 is held as a double but equals its floor, so 100 passes silently.
    const bool exact = !it->is_number_float() || std::floor(it->get<double>()) == it->get<double>();
    if (out != *v || !exact)
        engine::Debug::LogWarning(std::string("PlayerDataWraper: saved ") + field + " " + it->dump() +
                                  (exact ? " does not fit a counter" : " is not a whole number") + "; read as " +
                                  std::to_string(out));
}

void ReadCode(const json& j, const char* field, std::string& out) {
    auto it = j.find(field);
    // A missing key keeps the default code already in out; only an explicit null empties it.
    if (it == j.end()) return;
    if (it->is_null())
        out.clear();  // no code: nothing is selected by it
    else if (it->is_string())
        out = it->get<std::string>();
    else
        Refuse(field, "is not a code");
}

void ReadCodes(const json& j, const char* field, std::optional<std::vector<std::string>>& out) {
    auto it = j.find(field);
    // Null and a missing key both leave the list absent, while [] gives a list that is present and
    // empty.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) Refuse(field, "is not a list of codes");
    std::vector<std::string> codes;
    for (const json& e : *it) {
        if (!e.is_string()) Refuse(field, "holds something other than codes");
        codes.push_back(e.get<std::string>());
    }
    out = std::move(codes);
}

json Codes(const std::optional<std::vector<std::string>>& codes) { return codes ? json(*codes) : json(nullptr); }

}  // namespace

void to_json(nlohmann::json& j, const PlayerDataWraper& r) {
    // The names must match those in from_json: a key spelt differently there is taken as missing,
    // and the field silently falls back to its default.
    j = json{{"coin", r.coin},
             {"currentLevel", r.currentLevel},
             {"maxLevel", r.maxLevel},
             {"currentCharacter", r.currentCharacter},
             {"currentCube", r.currentCube},
             {"currentHat", r.currentHat},
             {"characterBuy", Codes(r.characterBuy)},
             {"cubeBuy", Codes(r.cubeBuy)},
             {"hatBuy", Codes(r.hatBuy)},
             {"lastGiftBoxIndex", r.lastGiftBoxIndex},
             {"cubeLvl", r.cubeLvl},
             {"coinLvl", r.coinLvl},
             {"giftBoxDue", r.giftBoxDue}};
}

void from_json(const nlohmann::json& j, PlayerDataWraper& r) {
    // find on an array or a number finds nothing, so without this check such a value would read as
    // a new player's record.
    if (!j.is_object()) throw std::runtime_error("the player record is not an object of named fields");
    r = PlayerDataWraper{};
    ReadInt(j, "coin", r.coin);
    ReadInt(j, "currentLevel", r.currentLevel);
    ReadInt(j, "maxLevel", r.maxLevel);
    ReadCode(j, "currentCharacter", r.currentCharacter);
    ReadCode(j, "currentCube", r.currentCube);
    ReadCode(j, "currentHat", r.currentHat);
    ReadCodes(j, "characterBuy", r.characterBuy);
    ReadCodes(j, "cubeBuy", r.cubeBuy);
    ReadCodes(j, "hatBuy", r.hatBuy);
    ReadInt(j, "lastGiftBoxIndex", r.lastGiftBoxIndex);
    ReadInt(j, "cubeLvl", r.cubeLvl);
    ReadInt(j, "coinLvl", r.coinLvl);
    ReadInt(j, "giftBoxDue", r.giftBoxDue);
}

}  // namespace Tessaly::Pendlow
