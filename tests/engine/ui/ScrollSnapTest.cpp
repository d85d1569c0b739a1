#include "engine/ui/ScrollSnap.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

class ScrollSnapTest : public UiTest {
protected:
    // A view 900 wide in the middle of the screen with three pages; page 0 holds a button.
    void SetUp() override {
        UiTest::SetUp();
        Canvas& shop = MakeCanvas("Shop");
        RectTransform& view =
            Element("Grid", shop.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1000});
        view.gameObject().AddComponent<Image>();
        RectTransform& content = Element("Content", view.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        snap = view.gameObject().AddComponent<ScrollSnap>();
        snap->content = &content;
        snap->onPanelChanged.AddListener([this](int p) { changes.push_back(p); });
        for (int i = 0; i < 3; ++i) {
            RectTransform& page =
                Element("Page" + std::to_string(i), content.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            snap->AddPanel(i, page);
            pages.push_back(&page);
        }
        MakeButton("Cell", pages[0]->transform(), {0, 0}, {200, 200}, &cellClicks);
    }
    void Swipe(float fromX, float toX, int steps = 6) {
        Fingers().FingerDown(0, {fromX, 960});
        Step();
        for (int i = 1; i <= steps; ++i) {
            Fingers().FingerMove(0, {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), 960});
            Step();
        }
        Fingers().FingerUp(0, {toX, 960});
        Step();
        RunFor(0.5f);
    }
    ScrollSnap* snap = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<int> changes;
    int cellClicks = 0;
};

TEST_F(ScrollSnapTest, PanelsStandSideBySideOnePageWide) {
    EXPECT_EQ(snap->PanelCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pages[i]->Size().x, 900, 0.01);
        EXPECT_NEAR(WorldCentre(*pages[i]).x, 540 + 900 * i, 0.01) << i;
    }
}

TEST_F(ScrollSnapTest, SwipeTurnsOnePageAndSnapsToIt) {
    // A swipe of a third of a page to the left shows the next page, exactly.
    Swipe(700, 400);
    EXPECT_EQ(snap->CurrentPanel(), 1);
    EXPECT_FALSE(snap->IsMoving());
    EXPECT_NEAR(WorldCentre(*pages[1]).x, 540, 0.01);
    // A long swipe still turns only as far as the finger took the content.
    Swipe(900, 100);
    EXPECT_EQ(snap->CurrentPanel(), 2);
    // Past the last page there is nothing: it stays.
    Swipe(700, 200);
    EXPECT_EQ(snap->CurrentPanel(), 2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(ScrollSnapTest, ShortSwipeSnapsBack) {
    Swipe(600, 540);  // 60 of 900: under the threshold
    EXPECT_EQ(snap->CurrentPanel(), 0);
    EXPECT_NEAR(WorldCentre(*pages[0]).x, 540, 0.01);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollSnapTest, SwipeStartingOnACellScrollsWithoutClickingIt) {
    Swipe(540, 200);
    EXPECT_EQ(cellClicks, 0);
    EXPECT_EQ(snap->CurrentPanel(), 1);
    // Back on page 0 a tap on the cell still clicks it.
    snap->SetPanelImmediately(0);
    Tap({540, 960});
    EXPECT_EQ(cellClicks, 1);
}

TEST_F(ScrollSnapTest, GoToPanelAnimatesClampsAndReports) {
    snap->GoToPanel(2);
    EXPECT_EQ(snap->CurrentPanel(), 2);
    EXPECT_TRUE(snap->IsMoving());
    RunFor(0.1f);
    EXPECT_GT(snap->ScrollPosition(), 0.5f);
    EXPECT_LT(snap->ScrollPosition(), 2.0f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(snap->ScrollPosition(), 2.0f);
    snap->GoToPanel(7);
    snap->GoToPanel(-3);
    RunFor(0.5f);
    EXPECT_EQ(snap->CurrentPanel(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}
