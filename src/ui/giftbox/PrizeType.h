#pragma once
// What a gift box holds. Every box of a deal holds coins; special prizes are not dealt yet.
#include <cstdint>

namespace Tessaly::GiftBox {

enum class PrizeType : int32_t { Coin = 0, Special = 1 };

}  // namespace Tessaly::GiftBox
