#pragma once
// A level-config record of a decor spot: position, rotation (degrees) and scale.
#include "level/ObjectInfo.h"

struct TransformInfo : ObjectInfo {
    ENGINE_TYPE(TransformInfo);

public:
    engine::Vector3 scale = engine::Vector3::one();
};
