#pragma once
// One object a level places: which template, where, turned how far and scaled how much.
#include "engine/Blueprint.h"
#include "engine/Vector3.h"
#include "level/CollectableType.h"

namespace Tessaly::Pendlow {

struct PrefabData {
    // Absent for plain stack cubes, coins and decor, which come from the pool or the environment.
    const engine::Template* prefab = nullptr;
    CollectableType type = CollectableType::None;
    engine::Vector3 position;
    // Angles about x, y and z in degrees.
    engine::Vector3 rotation;
    engine::Vector3 scale;

    bool operator==(const PrefabData&) const = default;
};

}  // namespace Tessaly::Pendlow
