#pragma once
// The prize behind one box of the current deal.
#include <cstdint>

#include "engine/Sprite.h"
#include "ui/giftbox/PrizeType.h"

namespace Tessaly::GiftBox {

struct PrizeInfo {
    const engine::Sprite* sprite = nullptr;
    int32_t value = 0;  // coins paid when the box is opened
    bool opened = false;
    PrizeType type = PrizeType::Coin;
};

}  // namespace Tessaly::GiftBox
