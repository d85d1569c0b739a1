#pragma once
// One item of the shop catalogue (data asset "ShopItem", usually written inline in the
// catalogue). Its code is its identity: the save file stores codes, never positions.
#include <string>

#include "engine/Asset.h"
#include "engine/Blueprint.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"

class ShopItem : public engine::Asset {
    ENGINE_TYPE(ShopItem);

public:
    // "aaaaaa" (the default code) is owned from the start.
    std::string code;
    // Icon in the shop grid.
    const engine::Sprite* sprite = nullptr;
    // Surface material; a cube item's material goes on every cube of the stack.
    const engine::Material* mat = nullptr;
    // The rider model, the hat (none: no hat) or the cube shown in the shop preview.
    const engine::Template* prefab = nullptr;
    // Colour of the skid-mark trail while this cube is chosen.
    engine::Color skidMarkColor = engine::Color::white();
};
