/*
 * Places cells one at a time with a running cursor: Awake sets it to the first cell's place, and
 * AddItem uses it and moves it on, so Awake has to run first.
 */
#include "shop/UIGridLayout.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

using Tessaly::UI::Padding;
using Tessaly::UI::UIGridLayout;

ENGINE_REGISTER_RECORD(Padding, "Padding") {
    type.Field("top", &Padding::top)
        .Field("left", &Padding::left)
        .Field("bottom", &Padding::bottom)
        .Field("right", &Padding::right);
}

ENGINE_REGISTER_COMPONENT(UIGridLayout, "UIGridLayout") {
    type.Field("padding", &UIGridLayout::padding)
        .Field("spacing", &UIGridLayout::spacing)
        .Field("cellSize", &UIGridLayout::cellSize)
        .Field("columnNumber", &UIGridLayout::columnNumber);
}

namespace Tessaly::UI {

void UIGridLayout::Awake() {
    // A second run would put the cursor back and stack new cells on top of old ones.
    if (rectTransfrom) return;
    index = 0;
    rectTransfrom = &engine::RectTransform::Of(gameObject());
    const float columns = static_cast<float>(columnNumber);
    // With 3 columns, cells 200 wide and spacing 40, startX is -200 - 40 = -240, which puts a
    // row's cells at -240, 0 and 240.
    startX = -cellSize.x * (columns * 0.5f - 0.5f) - (columns - 1) * 0.5f * spacing.x;
    posX = startX;
    posY = -cellSize.y * 0.5f - padding.top;
}

void UIGridLayout::AddItem(engine::RectTransform& cell) {
    cell.SetAnchors({0.5f, 1}, {0.5f, 1});
    // The test for index > 0 keeps the first cell in the first row, since 0 % columnNumber is 0.
    if (index > 0 && columnNumber > 0 && index % columnNumber == 0) {
        posY -= cellSize.y + spacing.y;
        posX = startX;
    }
    cell.transform().SetParent(&rectTransfrom->transform(), false);
    cell.SetAnchoredPosition({posX, posY});
    cell.SetSizeDelta(cellSize);
    posX += cellSize.x + spacing.x;
    ++index;
}

}  // namespace Tessaly::UI
