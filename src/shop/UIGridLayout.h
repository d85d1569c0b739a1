#pragma once
// One page of a shop grid: places its cells in rows of `columnNumber`, left to right and top to
// bottom, with every row centred on the page's top edge.
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "shop/Padding.h"

namespace Tessaly::UI {

class UIGridLayout : public engine::Behaviour {
    ENGINE_TYPE(UIGridLayout);

public:
    // Moves the cell under this page at the next free place and gives it the cell size.
    void AddItem(engine::RectTransform& cell);

    void Awake() override;

    // Only `top` is used: the first row hangs that far below the page's top edge.
    Padding padding;
    engine::Vector2 spacing{40, 40};
    engine::Vector2 cellSize{200, 200};
    int columnNumber = 3;

    engine::Ref<engine::RectTransform> rectTransfrom;
    float posX = 0;
    float posY = 0;
    float startX = 0;
    int index = 0;
};

}  // namespace Tessaly::UI
