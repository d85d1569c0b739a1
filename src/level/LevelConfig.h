#pragma once
// A level described by typed records instead of entry strings. The game plays the text levels
// ("Lvl/lvl_<n>"); this asset is kept readable for level tools.
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/TypeRegistry.h"
#include "level/CollectableInfo.h"
#include "level/CubeInfo.h"
#include "level/ObjectInfo.h"
#include "level/ObstacleInfo.h"
#include "level/SegmentInfo.h"
#include "level/TransformInfo.h"

class LevelConfig : public engine::Asset {
    ENGINE_TYPE(LevelConfig);

public:
    std::vector<SegmentInfo> roads;
    std::vector<ObstacleInfo> obstacles;
    std::vector<CubeInfo> cubes;
    std::vector<ObjectInfo> coins;
    std::vector<CollectableInfo> items;
    // The resource name of the level's environment setting. Kept as a name: nothing reads this
    // asset, and the environment dressing owns the setting's type.
    std::string enviroment;
    std::vector<TransformInfo> dercoObjects;
};
