/*
 * Finds a level's world by integer division, then limits that index to the list the asset holds.
 * The registrations above the lookups tie the data's field names to the members.
 */
#include "level/WorldDatabase.h"

#include <algorithm>

#include "engine/Resources.h"
#include "level/EnviromentSetting.h"

using Tessaly::Pendlow::WorldDatabase;
using Tessaly::Pendlow::WorldInfo;

ENGINE_REGISTER_RECORD(Tessaly::Pendlow::WorldInfo, "WorldInfo") {
    type.Field("nameKey", &WorldInfo::nameKey)
        .Field("enviroment", &WorldInfo::enviroment)
        .Field("skybox", &WorldInfo::skybox)
        .Field("fogColor", &WorldInfo::fogColor)
        .Field("road", &WorldInfo::road)
        .Field("kerb", &WorldInfo::kerb);
}

ENGINE_REGISTER_ASSET(Tessaly::Pendlow::WorldDatabase, "WorldDatabase") { type.Field("worlds", &WorldDatabase::worlds); }

namespace Tessaly::Pendlow {

// Level 10 gives 9 / 10 = 0 and level 11 gives 10 / 10 = 1. The max keeps the index from going
// negative, which the unsigned cast in For relies on.
int WorldDatabase::WorldIndex(int level) { return (std::max(level, 1) - 1) / LEVELS_PER_WORLD; }

const WorldInfo* WorldDatabase::For(int level) const {
    // Must come first: size() - 1 would wrap around on an empty list.
    if (worlds.empty()) return nullptr;
    return &worlds[std::min<std::size_t>(static_cast<std::size_t>(WorldIndex(level)), worlds.size() - 1)];
}

const WorldDatabase* WorldDatabase::Load() { return engine::Resources::Load<WorldDatabase>(RESOURCE); }

}  // namespace Tessaly::Pendlow
