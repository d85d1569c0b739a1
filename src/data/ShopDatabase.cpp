/*
 * Registers the catalogue as an asset type and binds its lists to field names.
 */
#include "data/ShopDatabase.h"

ENGINE_REGISTER_ASSET(ShopDatabase, "ShopDatabase") {
    type.Field("characterItems", &ShopDatabase::characterItems)
        .Field("cubeItems", &ShopDatabase::cubeItems)
        .Field("hatItems", &ShopDatabase::hatItems);
}
