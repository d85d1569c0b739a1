#pragma once
// What the player knows of one catalogue item: its look, copied from the catalogue entry, and
// whether it is owned. A plain value: the player's lists hold the records themselves, so an
// unlock acts on the element in its list (a copy taken out and unlocked changes nothing).
#include <string>

#include "engine/Blueprint.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

namespace Tessaly::Pendlow {

class ItemInfo {
public:
    ItemInfo(std::string code, const engine::Sprite* sprite, const engine::Template* prefab,
             const engine::Material* mat, engine::Color color, bool unlocked)
        : _unlocked(unlocked), _code(std::move(code)), _sprite(sprite), _prefab(prefab), _mat(mat), _color(color) {}

    bool Unlocked() const { return _unlocked; }
    const std::string& Code() const { return _code; }
    const engine::Sprite* Sprite() const { return _sprite; }
    // An item without a template: for hats, no hat.
    const engine::Template* Prefab() const { return _prefab; }
    const engine::Material* Material() const { return _mat; }
    engine::Color Color() const { return _color; }

    // Owned for good: nothing locks an item again.
    void Unlock() { _unlocked = true; }

private:
    bool _unlocked;
    std::string _code;
    const engine::Sprite* _sprite;
    const engine::Template* _prefab;
    const engine::Material* _mat;
    engine::Color _color;
};

}  // namespace Tessaly::Pendlow
