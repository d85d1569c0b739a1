#include "engine/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {
float Area(const std::vector<UiVertex>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
}  // namespace

TEST_F(UiTest, DrawListFollowsTheHierarchyWithGroupOpacity) {
    Canvas& hud = MakeCanvas();
    RectTransform& panel = Element("Panel", hud.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.gameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    panel.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform& icon = Element("Icon", panel.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -60}, {90, 90});
    icon.gameObject().AddComponent<Image>();
    Canvas& top = MakeCanvas("Dialogs");
    top.sortingOrder = 5;
    Element("Shade", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
    // A later canvas with a lower order still draws first.
    Canvas& under = MakeCanvas("Back");
    under.sortingOrder = -1;
    Element("Sky", under.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
    Step();
    std::vector<UiDrawItem> items;
    rt->Get<UiSystem>().CollectDrawList(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic->gameObject().Name(), "Sky");
    EXPECT_EQ(items[1].graphic->gameObject().Name(), "Panel");
    EXPECT_EQ(items[2].graphic->gameObject().Name(), "Icon");
    EXPECT_EQ(items[3].graphic->gameObject().Name(), "Shade");
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
    // The icon's triangles are in screen pixels at the top-right corner.
    float maxX = 0, maxY = 0;
    for (const UiVertex& v : items[2].triangles) {
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(maxX, 1080 - 80 + 45, 0.01);
    EXPECT_NEAR(maxY, 1920 - 60 + 45, 0.01);
}

// A popup that sorts itself stands above a later canvas of a higher order, though it sits in a
// lower one, and takes the touches there; it keeps the place its parent's layout gives it.
TEST_F(UiTest, ANestedCanvasThatSortsItselfDrawsAndHitsAboveOtherCanvases) {
    Canvas& hud = MakeCanvas();
    RectTransform& layer = Element("Dialogs", hud.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& popup =
        Element("Popup", layer.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    popup.gameObject().AddComponent<Image>();
    Canvas* own = popup.gameObject().AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = 100;
    Element("After", hud.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
    Canvas& shop = MakeCanvas("Shop");
    shop.sortingOrder = 20;
    Element("Grid", shop.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();
    Step();
    std::vector<UiDrawItem> items;
    rt->Get<UiSystem>().CollectDrawList(items);
    std::vector<std::string> order;
    for (const UiDrawItem& item : items) order.push_back(item.graphic->gameObject().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"After", "Grid", "Popup"}));
    EXPECT_EQ(rt->Get<UiSystem>().Raycast({540, 960})->gameObject().Name(), "Popup");
    Vector3 c[4];
    popup.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 340, 0.01);
    EXPECT_NEAR(c[2].y, 1060, 0.01);
    // Without its own order it is drawn in its parent's place again.
    own->overrideSorting = false;
    items.clear();
    rt->Get<UiSystem>().CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject().Name(), "Popup");
}

TEST_F(UiTest, FilledImagesCoverTheirFillAmount) {
    Canvas& hud = MakeCanvas();
    Image* bar = Element("Bar", hud.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100})
                     .gameObject()
                     .AddComponent<Image>();
    bar->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // Radial sweeps of a rectangle cover area by angle, not by fraction: a quarter turn from the
    // top of a 400 x 100 bar covers its top-right quarter; 0.6 from the bottom is the left half
    // and a 36-degree wedge of the top edge (50 x 50 tan 36 / 2).
    for (Case c :
         {Case{Image::FillMethod::Horizontal, 0, 0.8f, 32000}, Case{Image::FillMethod::Horizontal, 1, 0.2f, 8000},
          Case{Image::FillMethod::Vertical, 0, 0.5f, 20000}, Case{Image::FillMethod::Radial360, 2, 0.25f, 10000},
          Case{Image::FillMethod::Radial360, 0, 0.6f, 20000 + 1250 * std::tan(36 * Mathf::Deg2Rad)},
          Case{Image::FillMethod::Radial360, 1, 1.0f, 40000}, Case{Image::FillMethod::Horizontal, 0, 0.0f, 0}}) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        std::vector<UiVertex> tris;
        const Texture2D* tex = nullptr;
        bar->BuildGeometry(tris, tex);
        EXPECT_NEAR(Area(tris), c.area, 1.0) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    }
    // Horizontal from the left: the filled part ends at 80%.
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = 0.8f;
    std::vector<UiVertex> tris;
    const Texture2D* tex = nullptr;
    bar->BuildGeometry(tris, tex);
    float right = -1e9f;
    for (auto& v : tris) right = std::max(right, v.position.x);
    EXPECT_NEAR(right, -200 + 320, 0.01);
}

TEST_F(UiTest, TextIsAlignedInItsRectangleAndDrawsVietnameseGlyphs) {
    Canvas& hud = MakeCanvas();
    Text* label = Element("Level", hud.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200})
                      .gameObject()
                      .AddComponent<Text>();
    label->text = "CẤP 12";
    label->fontSize = 48;
    ASSERT_NE(label->ActiveFont(), nullptr);
    const float width = label->PreferredWidth();
    EXPECT_GT(width, 48 * 2);
    EXPECT_LT(width, 48 * 6);
    struct Case {
        Text::Alignment a;
        float left;
    };
    for (Case c : {Case{Text::Alignment::MiddleLeft, -300}, Case{Text::Alignment::MiddleCenter, -width / 2},
                   Case{Text::Alignment::LowerRight, 300 - width}}) {
        label->alignment = c.a;
        auto lines = label->Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].origin.x, c.left, 0.01);
    }
    label->fontSize = 40;
    EXPECT_LT(label->PreferredWidth(), width);
    std::vector<UiDrawItem> items;
    Step();
    rt->Get<UiSystem>().CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0].texture, nullptr);
    // Five glyphs (the space draws nothing), two triangles each, inside the label's rectangle.
    EXPECT_EQ(items[0].triangles.size(), 5u * 6u);
    for (const UiVertex& v : items[0].triangles) {
        EXPECT_GT(v.position.x, 540 - 300);
        EXPECT_LT(v.position.x, 540 + 300);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}
