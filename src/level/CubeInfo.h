#pragma once
// A level-config record of a cube lying on the road: a plain stack cube when it names no
// template.
#include "engine/Blueprint.h"
#include "level/ObjectInfo.h"

struct CubeInfo : ObjectInfo {
    ENGINE_TYPE(CubeInfo);

public:
    const engine::Template* prefab = nullptr;
};
