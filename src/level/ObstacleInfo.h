#pragma once
// A level-config record of one obstacle: its template and placement.
#include "engine/Blueprint.h"
#include "level/ObjectInfo.h"

struct ObstacleInfo : ObjectInfo {
    ENGINE_TYPE(ObstacleInfo);

public:
    const engine::Template* prefab = nullptr;
};
