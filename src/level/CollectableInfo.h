#pragma once
// A level-config record of a collectable item: its template, its kind and its placement.
#include "engine/Blueprint.h"
#include "level/CollectableType.h"
#include "level/ObjectInfo.h"

struct CollectableInfo : ObjectInfo {
    ENGINE_TYPE(CollectableInfo);

public:
    const engine::Template* prefab = nullptr;
    Tessaly::Pendlow::CollectableType type = Tessaly::Pendlow::CollectableType::None;
};
