#pragma once
// A level-config record of one road segment: its template, placement and scale.
#include "engine/Blueprint.h"
#include "level/ObjectInfo.h"

struct SegmentInfo : ObjectInfo {
    ENGINE_TYPE(SegmentInfo);

public:
    const engine::Template* prefab = nullptr;
    engine::Vector3 scale = engine::Vector3::one();
};
