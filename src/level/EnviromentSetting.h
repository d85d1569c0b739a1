#pragma once
// One environment around the road: its terrain and the decor templates placed beside the
// track. The asset's own resource name tells environments apart.
#include <vector>

#include "engine/Asset.h"
#include "engine/Blueprint.h"
#include "engine/TypeRegistry.h"

class EnviromentSetting : public engine::Asset {
    ENGINE_TYPE(EnviromentSetting);

public:
    const engine::Template* terrainPrefab = nullptr;
    std::vector<const engine::Template*> dercoPrefab;
};
