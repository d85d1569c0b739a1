#pragma once
// Game constants shared by several subsystems.
#include <cstdint>
#include <string>

namespace Tessaly::Pendlow {

struct Config {
    Config() = delete;
    /// Code of the default item of every shop category: always owned, a new player's choice.
    static inline const std::string DEFAULT_CODE = "aaaaaa";
    /// Distance along the finish segment's forward direction to the "Destination" waypoint.
    static constexpr float OFFSET_TARGET = 7.5f;
    /// Coins to unlock a shop item.
    static constexpr int32_t ITEM_PRICE = 5000;
    /// Every this many levels a won level opens the gift box and the scenery is laid out afresh.
    static constexpr int GIFT_BOX_LEVEL_STEP = 6;
    /// Height of the advertising banner (kept for layout; nothing reads it).
    static constexpr float ADS_BANNER_HEIGHT = 140.0f;
};

}  // namespace Tessaly::Pendlow
