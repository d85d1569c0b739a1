#pragma once
// A level-config record of an object without a template of its own (a coin): where it lies
// and how far it is turned (degrees about x, y, z).
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

struct ObjectInfo {
    ENGINE_TYPE(ObjectInfo);

public:
    engine::Vector3 position;
    engine::Vector3 rotation;
};
