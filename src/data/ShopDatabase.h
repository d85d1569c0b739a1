#pragma once
// The shop catalogue (data asset "ShopDatabase"). An entry's position in its list is the item's
// index everywhere else: in the player's item lists, the current selections and the shop grid.
#include <vector>

#include "data/ShopItem.h"

class ShopDatabase : public engine::Asset {
    ENGINE_TYPE(ShopDatabase);

public:
    std::vector<const ShopItem*> characterItems;
    std::vector<const ShopItem*> cubeItems;
    std::vector<const ShopItem*> hatItems;
};
