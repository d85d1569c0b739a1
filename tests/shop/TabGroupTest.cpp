// The shop's tabs: header looks, titles and contents follow the open tab; mismatched containers
// leave the group inert.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "shop/TabGroup.h"
#include "support/UiTest.h"

namespace {

// Fixture for one tab group whose headers, titles and contents are three parallel containers, so
// child i of each belongs to tab i. It counts onTabChange calls in changes, which the tests
// compare with the number of real switches.
class TabGroupTest : public testing_support::UiTest {
protected:
    // Headers and contents are counted separately so that a test can make them disagree; titles
    // follow the header count. Tab 0 is dressed as the open one by hand, and the closing Step
    // gives the group its first frame.
    TabGroup& MakeTabs(int headers, int contents) {
        engine::Canvas& canvas = MakeCanvas();
        auto& root = Element("Tabs", canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* tabs = root.gameObject().AddComponent<TabGroup>();
        tabs->headerOn = engine::Resources::Load<engine::Sprite>("UI/Tabs/tab_on");
        tabs->headerOff = engine::Resources::Load<engine::Sprite>("UI/Tabs/tab_off");
        tabs->tabTitle = &Element("Titles", root.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
        tabs->tabHeader = &Element("Headers", root.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 116});
        tabs->tabContent = &Element("Contents", root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        for (int i = 0; i < headers; ++i) {
            // Three headers land at x -300, 0 and 300; at 256 wide they leave gaps of 44, so a tap
            // on one centre cannot reach a neighbour. No click counter is passed, as the group has
            // to react to the button by itself.
            engine::Button& b = MakeButton("Header" + std::to_string(i), tabs->tabHeader->transform(),
                                           {-300.0f + 300 * i, 0}, {256, 116}, nullptr);
            b.GetComponent<engine::Image>()->sprite = i == 0 ? tabs->headerOn : tabs->headerOff;
            Element("Title" + std::to_string(i), tabs->tabTitle->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                    {0, 0})
                .gameObject()
                .SetActive(i == 0);
        }
        for (int i = 0; i < contents; ++i)
            Element("Content" + std::to_string(i), tabs->tabContent->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                    {0, 0})
                .gameObject()
                .SetActive(i == 0);
        // Listening starts before the first frame, so a change raised during start-up would be
        // counted too and upset the expected totals.
        tabs->onTabChange.AddListener([this] { ++changes; });
        Step();
        return *tabs;
    }
    static engine::GameObject& Child(const engine::Ref<engine::RectTransform>& parent, int i) {
        return parent->transform().GetChild(i)->gameObject();
    }
    static const engine::Sprite* HeaderLook(const TabGroup& tabs, int i) {
        return Child(tabs.tabHeader, i).GetComponent<engine::Image>()->sprite;
    }
    // Tap steps three frames, the last one after the finger lifts, so the switch can be checked as
    // soon as this returns.
    void TapHeader(const TabGroup& tabs, int i) {
        const engine::Vector3 c = WorldCentre(engine::RectTransform::Of(Child(tabs.tabHeader, i)));
        Tap({c.x, c.y});
    }
    int changes = 0;
};

TEST_F(TabGroupTest, TappingAHeaderOpensItsTab) {
    TabGroup& tabs = MakeTabs(3, 3);
    TapHeader(tabs, 2);
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Child(tabs.tabTitle, 0).ActiveSelf());
    EXPECT_FALSE(Child(tabs.tabContent, 0).ActiveSelf());
    EXPECT_TRUE(Child(tabs.tabTitle, 2).ActiveSelf());
    EXPECT_TRUE(Child(tabs.tabContent, 2).ActiveSelf());
    EXPECT_EQ(HeaderLook(tabs, 0), tabs.headerOff);
    EXPECT_EQ(HeaderLook(tabs, 2), tabs.headerOn);
    // Tab 1 is left as it was.
    EXPECT_EQ(HeaderLook(tabs, 1), tabs.headerOff);
    EXPECT_FALSE(Child(tabs.tabTitle, 1).ActiveSelf());
    EXPECT_FALSE(Child(tabs.tabContent, 1).ActiveSelf());
}

TEST_F(TabGroupTest, TheOpenTabsHeaderRaisesNoChange) {
    TabGroup& tabs = MakeTabs(3, 3);
    TapHeader(tabs, 0);
    EXPECT_EQ(changes, 0);
    TapHeader(tabs, 1);
    TapHeader(tabs, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(HeaderLook(tabs, 1), tabs.headerOn);
}

TEST_F(TabGroupTest, MismatchedHeadersAndContentsLogOnceAndStayInert) {
    TabGroup& tabs = MakeTabs(3, 2);
    int logged = 0;
    // SetUp clears the log, so the lines counted here come from this test alone.
    for (const auto& line : engine::Debug::Lines())
        logged += line.text == "Child number of tab header and tab content not match!";
    EXPECT_EQ(logged, 1);
    // Index 1 exists in both containers, so it is the mismatch, not a bad index, that must stop
    // the tap and the direct call.
    TapHeader(tabs, 1);
    tabs.OnTabChange(1);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Child(tabs.tabContent, 0).ActiveSelf());
}

}  // namespace
