#pragma once
// The worlds of the game, in order: levels 1-10 are the first world, 11-20 the second, and so
// on. The data asset "WorldDatabase" lists each world's look and name; which world a level
// belongs to is plain arithmetic, so it needs no asset (the music chooses its loop by it).
#include <vector>

#include "engine/Asset.h"
#include "level/WorldInfo.h"

namespace Tessaly::Pendlow {

class WorldDatabase : public engine::Asset {
    ENGINE_TYPE(WorldDatabase);

public:
    static constexpr int LEVELS_PER_WORLD = 10;
    static constexpr const char* RESOURCE = "WorldDatabase";

    /// The world a level belongs to, counted from 0 (levels below 1 count as level 1).
    static int WorldIndex(int level);
    /// The same counted from 1: world 1 holds levels 1-10.
    static int WorldNumber(int level) { return WorldIndex(level) + 1; }
    /// The first and last level of a world counted from 0.
    static int FirstLevel(int worldIndex) { return worldIndex * LEVELS_PER_WORLD + 1; }
    static int LastLevel(int worldIndex) { return (worldIndex + 1) * LEVELS_PER_WORLD; }

    /// The world of a level; levels past the last world stay in the last one. Null when the
    /// list is empty.
    const WorldInfo* For(int level) const;

    /// The shipped list, or null when the game ships none.
    static const WorldDatabase* Load();

    std::vector<WorldInfo> worlds;
};

}  // namespace Tessaly::Pendlow
