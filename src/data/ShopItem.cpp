/*
 * Registers the shop item as an asset type and binds its fields to the names that asset data uses.
 */
#include "data/ShopItem.h"

ENGINE_REGISTER_ASSET(ShopItem, "ShopItem") {
    type.Field("code", &ShopItem::code)
        .Field("sprite", &ShopItem::sprite)
        .Field("mat", &ShopItem::mat)
        .Field("prefab", &ShopItem::prefab)
        .Field("skidMarkColor", &ShopItem::skidMarkColor);
}
