// The paged grid: pages, cells and dots from the shop's own templates, and the cell looks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "shop/PageLayout.h"
#include "support/UiTest.h"

using Tessaly::Pendlow::ItemInfo;

namespace {

// Builds a canvas with a scroll view, a content area and a row of dots in code, fills a PageLayout
// from made-up item lists and reads the result back from the object tree. GenerateUI uses the
// templates, sprites, spacing and page size, so MakeGrid sets them all before it is called.
// Afterwards cells are reached by item index through uiItemList, while pages and dots are the
// children of content and pagination. Items decides which entries are owned, and Picture supplies
// the sprite that the icon checks compare against. One test leaves PageLayout out and places cells
// with UIGridLayout directly.
class PageLayoutTest : public testing_support::UiTest {
protected:
    PageLayout& MakeGrid(int perPage, float spacing = 50) {
        engine::Canvas& canvas = MakeCanvas();
        auto& view = Element("Grid", canvas.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 700});
        auto& content = Element("Content", view.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& dots = Element("Pagination", view.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, -30}, {600, 40});
        view.gameObject().AddComponent<engine::Image>();
        // No line here assigns grid.scrollSnap, though a test reads it later; the ScrollSnap and
        // its content are in place on the same object before the PageLayout is added.
        auto* snap = view.gameObject().AddComponent<engine::ScrollSnap>();
        snap->content = &content;
        auto* grid = view.gameObject().AddComponent<PageLayout>();
        grid->pagePrefab = engine::Resources::Load<engine::Template>("Prefabs/Shop/ShopPage");
        grid->itemPrefab = engine::Resources::Load<engine::Template>("Prefabs/Shop/ShopItem");
        grid->itemPaginationPrefab = engine::Resources::Load<engine::Template>("Prefabs/Shop/ShopDot");
        grid->content = &content;
        grid->pagination = &dots;
        grid->paginationSpacing = spacing;
        grid->itemPerPage = perPage;
        grid->normalSprite = engine::Resources::Load<engine::Sprite>("UI/Grid/cell_normal");
        grid->selectedSprite = engine::Resources::Load<engine::Sprite>("UI/Grid/cell_selected");
        return *grid;
    }
    // `count` items; those listed in `owned` are owned.
    static std::vector<ItemInfo> Items(int count, std::vector<int> owned = {0}) {
        std::vector<ItemInfo> items;
        for (int i = 0; i < count; ++i) {
            bool isOwned = false;
            for (int o : owned) isOwned = isOwned || o == i;
            items.emplace_back("i" + std::to_string(i), Picture(), nullptr, nullptr, engine::Color::white(), isOwned);
        }
        return items;
    }
    // Icons are compared with a fresh call of this, so the checks rely on Load giving the same
    // sprite for the same path each time.
    static const engine::Sprite* Picture() { return engine::Resources::Load<engine::Sprite>("UI/Icons/gem"); }
    static std::vector<float> DotXs(const PageLayout& grid) {
        std::vector<float> xs;
        const engine::Transform& dots = grid.pagination->transform();
        for (int i = 0; i < dots.ChildCount(); ++i)
            xs.push_back(engine::RectTransform::Of(dots.GetChild(i)->gameObject()).AnchoredPosition().x);
        return xs;
    }
    // Pages are direct children of content and cells direct children of their page, so an extra
    // object at either level would change the count.
    static int CellsOnPage(const PageLayout& grid, int page) {
        return grid.content->transform().GetChild(page)->ChildCount();
    }
};

// The page count is the item count divided by the page size, rounded up: 20 items at 9 a page give
// 9 + 9 + 2. The dots are centred on zero with 50 between them, so three stand at -50, 0 and 50,
// and two at -25 and 25.
TEST_F(PageLayoutTest, PagesAndDotsComeFromTheItemCount) {
    struct Case {
        int items, perPage;
        std::vector<int> cells;
        std::vector<float> dots;
    };
    for (const auto& c : {Case{20, 9, {9, 9, 2}, {-50, 0, 50}}, Case{12, 6, {6, 6}, {-25, 25}}, Case{5, 9, {5}, {0}}}) {
        // Each case gets a new engine state, since a grid that is already built ignores another
        // GenerateUI. The pair keeps the fixture's own SetUp and TearDown balanced.
        TearDown();
        SetUp();
        PageLayout& grid = MakeGrid(c.perPage);
        auto items = Items(c.items);
        grid.GenerateUI(&items, 0, nullptr);
        ASSERT_TRUE(grid.IsGenerated());
        ASSERT_EQ(grid.content->transform().ChildCount(), static_cast<int>(c.cells.size())) << c.items;
        for (size_t p = 0; p < c.cells.size(); ++p) EXPECT_EQ(CellsOnPage(grid, static_cast<int>(p)), c.cells[p]);
        EXPECT_EQ(DotXs(grid), c.dots) << c.items;
        EXPECT_EQ(grid.scrollSnap->PanelCount(), static_cast<int>(c.cells.size()));
        // uiItemList is one flat list across all pages, so its size is the item count and not the
        // number of cells on a page.
        EXPECT_EQ(grid.uiItemList.size(), static_cast<size_t>(c.items));
    }
}

// An empty or null list must leave the grid unbuilt, so that a later call with real items can
// still fill it. Once built it stays as it is: 12 items at 9 a page make 2 pages, and the later
// list of 30, which would need 4, adds nothing.
TEST_F(PageLayoutTest, ABuiltGridOrAnEmptyListBuildsNothing) {
    PageLayout& grid = MakeGrid(9);
    std::vector<ItemInfo> none;
    grid.GenerateUI(&none, 0, nullptr);
    grid.GenerateUI(nullptr, 0, nullptr);
    EXPECT_FALSE(grid.IsGenerated());
    EXPECT_EQ(grid.content->transform().ChildCount(), 0);

    auto items = Items(12);
    grid.GenerateUI(&items, 0, nullptr);
    auto more = Items(30);
    grid.GenerateUI(&more, 0, nullptr);
    EXPECT_EQ(grid.content->transform().ChildCount(), 2);
    EXPECT_EQ(grid.pagination->transform().ChildCount(), 2);
    EXPECT_EQ(grid.uiItemList.size(), 12u);
}

TEST_F(PageLayoutTest, CellsFillRowsFromTheTopCentre) {
    PageLayout& grid = MakeGrid(9);
    auto items = Items(5);
    grid.GenerateUI(&items, 0, nullptr);
    const auto* page = grid.content->transform().GetChild(0)->gameObject().GetComponent<Tessaly::UI::UIGridLayout>();
    // The cells hang from the top edge by their centres, so the first row is half of 200 below it
    // plus the padding. The padding is read from the page itself, so a change in the template does
    // not break the test.
    const float top = -100 - page->padding.top;
    const std::vector<engine::Vector2> expected = {
        {-240, top}, {0, top}, {240, top}, {-240, top - 240}, {0, top - 240}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto& cell = engine::RectTransform::Of(grid.uiItemList[i]->gameObject());
        EXPECT_EQ(cell.AnchoredPosition(), expected[i]) << i;
        EXPECT_EQ(cell.AnchorMin(), (engine::Vector2{0.5f, 1})) << i;
        EXPECT_EQ(cell.SizeDelta(), (engine::Vector2{200, 200})) << i;
    }
}

// The first cell's x is minus half the column pitch times the columns less one. The defaults give
// -(200 + 40) * 2 / 2 = -240, and two columns of 100 with a gap of 20 give -(120 * 1) / 2 = -60.
TEST_F(PageLayoutTest, GridOfOtherColumnsAndSpacing) {
    engine::GameObject* pageObject = engine::GameObject::Create("Page");
    engine::RectTransform::Of(*pageObject);
    auto* page = pageObject->AddComponent<Tessaly::UI::UIGridLayout>();  // the defaults
    EXPECT_FLOAT_EQ(page->startX, -240);
    EXPECT_FLOAT_EQ(page->posY, -100);

    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* wide = other->AddComponentOfType<Tessaly::UI::UIGridLayout>(false);
    wide->columnNumber = 2;
    wide->cellSize = {100, 50};
    wide->spacing = {20, 10};
    wide->padding.top = 5;
    // Awake runs by hand after the fields are set because the start position is worked out from
    // them: posY is -(5 + 50 / 2) = -30.
    wide->Awake();
    EXPECT_FLOAT_EQ(wide->startX, -60);
    EXPECT_FLOAT_EQ(wide->posY, -30);
    std::vector<engine::Vector2> at;
    for (int i = 0; i < 3; ++i) {
        auto& cell = engine::RectTransform::Of(*engine::GameObject::Create("c"));
        wide->AddItem(cell);
        at.push_back(cell.AnchoredPosition());
        EXPECT_EQ(cell.transform().Parent(), &other->transform());
    }
    // The third cell wraps to the second row, a cell height and a gap lower: -30 - (50 + 10) =
    // -90.
    EXPECT_EQ(at, (std::vector<engine::Vector2>{{-60, -30}, {60, -30}, {-60, -90}}));
}

TEST_F(PageLayoutTest, LockedCellsWaitForUnlockAndTheChosenOneIsFramed) {
    PageLayout& grid = MakeGrid(6);
    auto items = Items(8, {0, 2});
    std::vector<int> tapped;
    grid.GenerateUI(&items, 2, [&](int i) { tapped.push_back(i); });
    // These references stay good through the test because UnlockItem and SelectItem change a cell
    // in place and do not replace it.
    UIItem& locked = *grid.uiItemList[5].get();
    UIItem& owned = *grid.uiItemList[0].get();
    // A locked item shows what it is, dimmed under its lock; an owned one in full colour.
    EXPECT_EQ(locked.icon->sprite, Picture());
    EXPECT_TRUE(locked.lockIcon->gameObject().ActiveSelf());
    EXPECT_LT(locked.icon->color.r, 0.5f);
    EXPECT_FALSE(locked.button->interactable);
    EXPECT_EQ(owned.icon->sprite, Picture());
    EXPECT_FALSE(owned.lockIcon->gameObject().ActiveSelf());
    EXPECT_EQ(owned.icon->color, engine::Color::white());
    EXPECT_EQ(grid.uiItemList[2]->background->sprite, grid.selectedSprite);

    // A tap on the locked cell reaches nobody; the owned one reports its own index.
    Tap(engine::Vector2(WorldCentre(engine::RectTransform::Of(locked.gameObject())).x,
                        WorldCentre(engine::RectTransform::Of(locked.gameObject())).y));
    // Cell 2 is already the chosen one and still reports its tap; the grid leaves it to its owner
    // to ignore a repeated choice.
    grid.uiItemList[2]->button->Press();
    EXPECT_EQ(tapped, (std::vector<int>{2}));

    grid.UnlockItem(5, Picture());
    EXPECT_TRUE(locked.button->interactable);
    EXPECT_EQ(locked.icon->sprite, Picture());
    EXPECT_FALSE(locked.lockIcon->gameObject().ActiveSelf());
    EXPECT_EQ(locked.icon->color, engine::Color::white());
    locked.button->Press();
    EXPECT_EQ(tapped, (std::vector<int>{2, 5}));

    // Moving the frame takes two calls, one for the old cell and one for the new.
    grid.UnSelectItem(2);
    grid.SelectItem(5);
    EXPECT_EQ(grid.uiItemList[2]->background->sprite, grid.normalSprite);
    EXPECT_EQ(locked.background->sprite, grid.selectedSprite);
}

// With no sprite the icon object itself is switched off, so the cell does not show a blank image.
TEST_F(PageLayoutTest, AnOwnedItemWithoutAPictureLeavesItsCellEmpty) {
    PageLayout& grid = MakeGrid(9);
    std::vector<ItemInfo> items = {ItemInfo("bare", nullptr, nullptr, nullptr, engine::Color::white(), true),
                                   ItemInfo("locked", Picture(), nullptr, nullptr, engine::Color::white(), false)};
    grid.GenerateUI(&items, 0, nullptr);
    EXPECT_FALSE(grid.uiItemList[0]->icon->gameObject().ActiveSelf());
    EXPECT_TRUE(grid.uiItemList[1]->icon->gameObject().ActiveSelf());  // dimmed, under its lock
    grid.UnlockItem(1, Picture());
    EXPECT_TRUE(grid.uiItemList[1]->icon->gameObject().ActiveSelf());
}

TEST_F(PageLayoutTest, CellIndicesOutsideTheGridChangeNothing) {
    PageLayout& grid = MakeGrid(9);
    auto items = Items(3);
    grid.GenerateUI(&items, 0, nullptr);
    // With 3 items the valid indices are 0 to 2, so these are one below, one just past the end and
    // one far outside. The null picture must not reach a cell either.
    for (int idx : {-1, 3, 100}) {
        grid.SelectItem(idx);
        grid.UnSelectItem(idx);
        grid.UnlockItem(idx, nullptr);
    }
    EXPECT_EQ(grid.uiItemList[0]->background->sprite, grid.selectedSprite);
    for (int i : {1, 2}) EXPECT_EQ(grid.uiItemList[i]->background->sprite, grid.normalSprite);
    EXPECT_EQ(grid.uiItemList[0]->icon->sprite, Picture());
}

// 14 items at 6 a page make pages 0 to 2.
TEST_F(PageLayoutTest, CurrentPanelFollowsTheScrollView) {
    PageLayout& grid = MakeGrid(6);
    auto items = Items(14);
    grid.GenerateUI(&items, 0, nullptr);
    grid.SetCurrentPanel(2);
    EXPECT_EQ(grid.CurrentPanel(), 2);
    EXPECT_EQ(grid.CurrentPage(), 2);
    grid.SetCurrentPanel(9);
    EXPECT_EQ(grid.CurrentPanel(), 2);  // past the last page
}

}  // namespace
