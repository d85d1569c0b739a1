#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

TEST_F(UiTest, CanvasMatchesTheScreenWidthAndKeepsTheReferenceOnNineBySixteen) {
    struct Case {
        int w, h;
        float scale, rectW, rectH;
    };
    for (Case c :
         {Case{1080, 1920, 1, 1080, 1920}, Case{1440, 2560, 4.0f / 3, 1080, 1920}, Case{1080, 2340, 1, 1080, 2340},
          Case{540, 960, 0.5f, 1080, 1920}, Case{1536, 2048, 1536.0f / 1080, 1080, 1440}}) {
        rt->SetScreenSize(c.w, c.h);
        Canvas& canvas = MakeCanvas();
        rt->Get<UiSystem>().UpdateLayout();
        Vector2 size = canvas.rectTransform().Size();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.transform().LocalScale().x, c.scale, 1e-4);
        EXPECT_NEAR(size.x, c.rectW, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(size.y, c.rectH, 0.01) << c.w << "x" << c.h;
        // The canvas covers the screen: its corners are the screen's corners in pixels.
        Vector3 corners[4];
        canvas.rectTransform().GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.01);
        EXPECT_NEAR(corners[0].y, 0, 0.01);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.05);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.05);
        DestroyImmediate(canvas.gameObject());
    }
}

// Expand fits the whole reference on the screen: width-bound on phones, height-bound on tablets.
TEST_F(UiTest, ExpandingCanvasKeepsTheWholeReferenceOnEveryScreen) {
    struct Case {
        int w, h;
        float scale, rectW, rectH;
    };
    for (Case c : {Case{540, 960, 0.5f, 1080, 1920}, Case{1080, 2340, 1, 1080, 2340},
                   Case{1440, 3120, 4.0f / 3, 1080, 2340}, Case{1536, 2048, 2048.0f / 1920, 1440, 1920}}) {
        rt->SetScreenSize(c.w, c.h);
        Canvas& canvas = MakeCanvas();
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        rt->Get<UiSystem>().UpdateLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.rectTransform().Size().x, c.rectW, 0.05) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.rectTransform().Size().y, c.rectH, 0.05) << c.w << "x" << c.h;
        DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiTest, TopRightCoinIconSitsMeasuredFromTheCorner) {
    // On a tall phone the HUD is 1080 x 2340 canvas units at scale 4/3 (1440 x 3120 pixels).
    rt->SetScreenSize(1440, 3120);
    Canvas& hud = MakeCanvas();
    RectTransform& coin = Element("Coin", hud.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -60}, {90, 90});
    Step();
    const Vector2 hudSize = hud.rectTransform().Size();
    EXPECT_NEAR(hudSize.x, 1080, 0.01);
    EXPECT_NEAR(hudSize.y, 2340, 0.01);
    // The coin target the HUD computes, (W - |x|, H - |y|), is the icon measured from the bottom-left.
    const Vector2 target{hudSize.x - std::fabs(coin.AnchoredPosition().x),
                         hudSize.y - std::fabs(coin.AnchoredPosition().y)};
    const Rect inParent = coin.RectInParent();
    const Vector2 fromBottomLeft{inParent.x + inParent.width * 0.5f + hudSize.x * 0.5f,
                                 inParent.y + inParent.height * 0.5f + hudSize.y * 0.5f};
    EXPECT_NEAR(fromBottomLeft.x, target.x, 0.01);
    EXPECT_NEAR(fromBottomLeft.y, target.y, 0.01);
    // On the screen: 80 and 60 canvas units from the top-right corner, times the scale.
    const Vector3 c = WorldCentre(coin);
    EXPECT_NEAR(c.x, 1440 - 80 * 4.0f / 3, 0.05);
    EXPECT_NEAR(c.y, 3120 - 60 * 4.0f / 3, 0.05);
}

TEST_F(UiTest, AnchorSetUpsResolveAgainstTheParent) {
    Canvas& hud = MakeCanvas();
    struct Case {
        Vector2 aMin, aMax, pivot, pos, size;
        Rect expected;  // in the parent's space (the canvas's origin is its centre)
    };
    const Case cases[] = {
        // A centred panel.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}, {-400, -300, 800, 600}},
        // A centred panel moved up by 200 (the title's drop-in start).
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {600, 100}, {-300, 150, 600, 100}},
        // A full-screen layer with a 50-unit margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {-490, -910, 980, 1820}},
        // A bar stretched along the bottom, 120 high, pivot at its bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 120}, {-540, -940, 1080, 120}},
        // Bottom-left anchors and pivot: the anchored position is the distance from the corner.
        {{0, 0}, {0, 0}, {0, 0}, {300, 400}, {10, 10}, {-240, -560, 10, 10}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element("E", hud.transform(), c.aMin, c.aMax, c.pivot, c.pos, c.size);
        Rect got = r.RectInParent();
        EXPECT_NEAR(got.x, c.expected.x, 0.01);
        EXPECT_NEAR(got.y, c.expected.y, 0.01);
        EXPECT_NEAR(got.width, c.expected.width, 0.01);
        EXPECT_NEAR(got.height, c.expected.height, 0.01);
        // The Transform follows: its local position is the pivot.
        EXPECT_NEAR(r.transform().LocalPosition().x, got.x + c.pivot.x * got.width, 0.01);
        EXPECT_NEAR(r.transform().LocalPosition().y, got.y + c.pivot.y * got.height, 0.01);
        DestroyImmediate(r.gameObject());
    }
}

TEST_F(UiTest, GridCellsHangFromThePageTopCentre) {
    Canvas& hud = MakeCanvas();
    RectTransform& page = Element("Page", hud.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.SetSize({900, 700});
    EXPECT_NEAR(page.Size().x, 900, 0.01);
    EXPECT_NEAR(page.Size().y, 700, 0.01);
    RectTransform& cell =
        Element("Cell", page.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-240, -100}, {200, 200});
    const Vector3 c = WorldCentre(cell);
    // The page is centred on the 1080 x 1920 screen: its top edge is at 960 + 350.
    EXPECT_NEAR(c.x, 540 - 240, 0.01);
    EXPECT_NEAR(c.y, 960 + 350 - 100, 0.01);
}

TEST_F(UiTest, LayoutFollowsAScreenChangeAtTheEndOfTheFrame) {
    Canvas& hud = MakeCanvas();
    RectTransform& coin = Element("Coin", hud.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -60}, {90, 90});
    Step();
    rt->SetScreenSize(1080, 2340);
    Step();
    const Vector3 c = WorldCentre(coin);
    EXPECT_NEAR(c.x, 1000, 0.01);
    EXPECT_NEAR(c.y, 2280, 0.01);
}

TEST_F(UiTest, PixelCanvasPopupLayerTakesScreenPointsAsAnchoredPositions) {
    // The popup layer: a pixel-sized canvas whose rectangle fills it, anchors and pivot at the
    // bottom-left, so a popup's anchored position is the screen point of the 3D view.
    rt->SetScreenSize(1440, 2560);
    Canvas& popups = MakeCanvas("Popups");
    popups.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform& layer = Element("Layer", popups.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    RectTransform& popup = Element("Popup", layer.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {700, 1234}, {50, 50});
    Step();
    EXPECT_NEAR(layer.Size().x, 1440, 0.01);
    const Vector3 c = WorldCentre(popup);
    EXPECT_NEAR(c.x, 700, 0.01);
    EXPECT_NEAR(c.y, 1234, 0.01);
}

TEST_F(UiTest, ScreenAspectQueryIsExactAtNineBySixteen) {
    struct Case {
        int w, h;
        bool wide;
    };
    for (Case c : {Case{1080, 1920, true}, Case{1080, 2340, false}, Case{1536, 2048, true}, Case{1079, 1920, false}}) {
        rt->SetScreenSize(c.w, c.h);
        EXPECT_EQ(Screen::IsAspectAtLeast(9, 16), c.wide) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::aspect() >= 0.5625f, c.wide) << c.w << "x" << c.h;
    }
}

// The layout pass places active elements from their parents' rectangles of the same pass, and
// leaves hidden ones alone until they are shown: a panel hidden while the screen changed and a
// parent grew comes back in the right place at once, and a hand-moved icon goes back to its
// anchors in the next pass.
TEST_F(UiTest, HiddenElementsArePlacedWhenShownAndMovedOnesGoBack) {
    Canvas& hud = MakeCanvas();
    RectTransform& bar = Element("Bar", hud.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    RectTransform& panel = Element("Panel", bar.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& icon = Element("Icon", panel.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -60}, {90, 90});
    RectTransform& other = Element("Other", bar.transform(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-50, 50}, {100, 100});
    Step();
    panel.gameObject().SetActive(false);
    rt->SetScreenSize(1080, 2340);
    bar.SetSizeDelta({0, 400});
    Step();
    // Hidden: not laid out (the panel's centre stays half the old bar below the bar's top). The
    // sibling that stayed in view follows the bar and the screen.
    EXPECT_NEAR(panel.transform().LocalPosition().y, -100, 0.01);
    EXPECT_NEAR(WorldCentre(other).x, 1030, 0.01);
    EXPECT_NEAR(WorldCentre(other).y, 2340 - 400 + 50, 0.01);
    panel.gameObject().SetActive(true);
    EXPECT_NEAR(panel.transform().LocalPosition().y, -200, 0.01);
    EXPECT_NEAR(WorldCentre(icon).x, 1000, 0.01);
    EXPECT_NEAR(WorldCentre(icon).y, 2280, 0.01);

    icon.transform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(WorldCentre(icon).x, 1000, 0.01);
    EXPECT_NEAR(WorldCentre(icon).y, 2280, 0.01);
}
