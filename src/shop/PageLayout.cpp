/*
 * Fills a shop tab's scroll view with pages of item cells and their pagination dots, then restyles
 * single cells on request. GenerateUI comes first: it stores each cell in uiItemList at its item's
 * index, and the select and unlock calls find it there through Cell. Until then the list is empty,
 * so those calls do nothing.
 */
#include "shop/PageLayout.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PageLayout, "PageLayout") {
    type.Field("pagePrefab", &PageLayout::pagePrefab)
        .Field("itemPrefab", &PageLayout::itemPrefab)
        .Field("itemPaginationPrefab", &PageLayout::itemPaginationPrefab)
        .Field("content", &PageLayout::content)
        .Field("pagination", &PageLayout::pagination)
        .Field("paginationSpacing", &PageLayout::paginationSpacing)
        .Field("itemPerPage", &PageLayout::itemPerPage)
        .Field("normalSprite", &PageLayout::normalSprite)
        .Field("selectedSprite", &PageLayout::selectedSprite)
        .Field("scrollSnap", &PageLayout::scrollSnap);
}

void PageLayout::Awake() {
    isGenerated = false;
    if (!scrollSnap) scrollSnap = GetComponent<engine::ScrollSnap>();
}

void PageLayout::SetCurrentPanel(int panel) {
    if (scrollSnap) scrollSnap->GoToPanel(panel);
}

void PageLayout::GenerateUI(const std::vector<Tessaly::Pendlow::ItemInfo>* items, int activeIdx,
                            std::function<void(int)> onItemChange) {
    // Content that already has children is not filled again. Each early return leaves isGenerated
    // false, so a later call can still build, for instance once there are items.
    if (!items || items->empty() || !content || content->transform().ChildCount() > 0) return;
    if (!pagePrefab || !itemPrefab || itemPerPage <= 0) return;
    const int count = static_cast<int>(items->size());
    // A slot stays null when the cell has no UIItem; Cell then returns null and its callers skip
    // it.
    uiItemList.assign(items->size(), nullptr);

    // Rounds up: 10 items at 9 a page give (10 + 8) / 9 = 2 pages.
    const int pageCount = (count + itemPerPage - 1) / itemPerPage;
    // Centres the row of dots on x = 0: three pages at spacing 50 put them at -50, 0 and 50.
    float dotX = -paginationSpacing * static_cast<float>(pageCount - 1) / 2;
    int pagesMade = 0;
    Tessaly::UI::UIGridLayout* page = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % itemPerPage == 0) {
            engine::GameObject* pageObject = engine::Instantiate(*pagePrefab, &content->transform());
            page = pageObject->GetComponent<Tessaly::UI::UIGridLayout>();
            if (itemPaginationPrefab && pagination) {
                engine::GameObject* dot = engine::Instantiate(*itemPaginationPrefab, &pagination->transform());
                auto& dotRect = engine::RectTransform::Of(*dot);
                dotRect.SetAnchoredPosition({dotX, dotRect.AnchoredPosition().y});
            }
            // pagesMade is the panel's number; it counts up in step with the dots, which PageDot
            // relies on to match a dot to its panel.
            if (scrollSnap) scrollSnap->AddPanel(pagesMade, engine::RectTransform::Of(*pageObject));
            ++pagesMade;
            dotX += paginationSpacing;
        }
        engine::GameObject* cellObject = engine::Instantiate(*itemPrefab, page ? &page->transform() : nullptr);
        if (page) page->AddItem(engine::RectTransform::Of(*cellObject));
        UIItem* cell = cellObject->GetComponent<UIItem>();
        if (!cell) continue;
        const Tessaly::Pendlow::ItemInfo& item = (*items)[static_cast<size_t>(i)];
        cell->SetIcon(item.Sprite());
        cell->SetUnlock(item.Unlocked());
        if (i == activeIdx) cell->SetBackground(selectedSprite);
        // The index and the callback are captured by value because taps come after this call has
        // returned.
        cell->SetClickListenner([onItemChange, i] {
            if (onItemChange) onItemChange(i);
        });
        uiItemList[static_cast<size_t>(i)] = cell;
    }
    isGenerated = true;
}

UIItem* PageLayout::Cell(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(uiItemList.size())) return nullptr;
    return uiItemList[static_cast<size_t>(idx)].get();
}

void PageLayout::SelectItem(int idx) {
    if (UIItem* cell = Cell(idx)) cell->SetBackground(selectedSprite);
}

void PageLayout::UnSelectItem(int idx) {
    if (UIItem* cell = Cell(idx)) cell->SetBackground(normalSprite);
}

void PageLayout::UnlockItem(int idx, const engine::Sprite* sprite) {
    if (UIItem* cell = Cell(idx)) {
        cell->SetIcon(sprite);
        cell->SetUnlock(true);
    }
}
