#pragma once
// The paged grid of one shop tab: builds its pages, cells and pagination dots once from the
// player's items of that category, then changes the chosen and owned looks cell by cell. The pages
// are the panels of a scroll-snap view, swiped one at a time.
#include <functional>
#include <vector>

#include "data/ItemInfo.h"
#include "engine/Behaviour.h"
#include "engine/Blueprint.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "shop/UIGridLayout.h"
#include "shop/UIItem.h"

class PageLayout : public engine::Behaviour {
    ENGINE_TYPE(PageLayout);

public:
    bool IsGenerated() const { return isGenerated; }
    int ItemPerPage() const { return itemPerPage; }
    int CurrentPage() const { return CurrentPanel(); }
    int CurrentPanel() const { return scrollSnap ? scrollSnap->CurrentPanel() : 0; }
    // Scrolls the view to that page.
    void SetCurrentPanel(int panel);

    // Builds the grid, once: a cell per item, owned items tappable and showing their picture, the
    // item at activeIdx framed as chosen; a tap on cell i calls onItemChange(i).
    void GenerateUI(const std::vector<Tessaly::Pendlow::ItemInfo>* items, int activeIdx,
                    std::function<void(int)> onItemChange);
    void SelectItem(int idx);
    void UnSelectItem(int idx);
    // The item became owned: its cell shows sprite and can be tapped.
    void UnlockItem(int idx, const engine::Sprite* sprite);

    void Awake() override;

    const engine::Template* pagePrefab = nullptr;
    const engine::Template* itemPrefab = nullptr;
    const engine::Template* itemPaginationPrefab = nullptr;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> pagination;
    float paginationSpacing = 50;
    // The shop shows 6 on screens of 9:16 or wider.
    int itemPerPage = 9;
    const engine::Sprite* normalSprite = nullptr;
    const engine::Sprite* selectedSprite = nullptr;

    std::vector<engine::Ref<UIItem>> uiItemList;
    engine::Ref<engine::ScrollSnap> scrollSnap;
    bool isGenerated = false;

private:
    UIItem* Cell(int idx) const;
};
