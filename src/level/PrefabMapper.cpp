/*
 * Registers the template map as an asset type and exposes its list under the name "mapper".
 */
#include "level/PrefabMapper.h"

ENGINE_REGISTER_ASSET(PrefabMapper, "PrefabMapper") { type.Field("mapper", &PrefabMapper::mapper); }
