#pragma once
// One pagination dot under a shop grid: lit while its page is the one in view. The dots are the
// children of the grid's pagination row in page order, so a dot's place in the row is its page
// number; the grid's paged view is the nearest one above the dot.
#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"

class PageDot : public engine::Behaviour {
    ENGINE_TYPE(PageDot);

public:
    // Follows the page in view (a swipe or a jump to an unlocked item's page).
    void LateUpdate() override;

    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;
};
