#pragma once
// The template map: every template a level may name. The loader indexes it by each template's
// own name (its root object's name), which must be unique within the map.
#include <vector>

#include "engine/Asset.h"
#include "engine/Blueprint.h"
#include "engine/TypeRegistry.h"

class PrefabMapper : public engine::Asset {
    ENGINE_TYPE(PrefabMapper);

public:
    std::vector<const engine::Template*> mapper;
};
