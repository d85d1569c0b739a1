// The dots under a shop grid with the shipped catalogue's second page: one dot a page, and the
// lit one follows the page in view, also when an unlock jumps to another page.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ui/Image.h"
#include "shop/PageDot.h"
#include "shop/ShopSceneFixture.h"

namespace {

class PageDotTest : public testing_support::ShopSceneTest {
protected:
    // Which dots are lit, in page order.
    static std::vector<bool> Lit(const PageLayout& grid) {
        std::vector<bool> lit;
        for (int i = 0; i < grid.pagination->transform().ChildCount(); ++i) {
            engine::GameObject& dot = grid.pagination->transform().GetChild(i)->gameObject();
            const auto* marker = dot.GetComponent<PageDot>();
            if (!marker) throw std::runtime_error("a pagination dot without its PageDot");
            lit.push_back(dot.GetComponent<engine::Image>()->sprite == marker->onSprite);
        }
        return lit;
    }
};

TEST_F(PageDotTest, TheLitDotFollowsThePageInView) {
    rt->SetScreenSize(1080, 1920);  // 6 items a page
    MakeBase();
    ASSERT_GT(Player().HatCount(), 6);
    ASSERT_LE(Player().HatCount(), 12);
    ShopManager& shop = OpenShop();
    PageLayout& hats = *shop.hatPage;
    Step();
    EXPECT_EQ(Lit(hats), (std::vector<bool>{true, false}));

    hats.SetCurrentPanel(1);
    Step(30);
    EXPECT_EQ(Lit(hats), (std::vector<bool>{false, true}));
    hats.SetCurrentPanel(0);
    Step(30);
    EXPECT_EQ(Lit(hats), (std::vector<bool>{true, false}));

    // Unlocking the last hat takes the grid to its page.
    for (size_t i = 0; i + 1 < Player().HatItems().size(); ++i) Player().HatItems()[i].Unlock();
    Player().AddCoin(SafeInt(5000));
    shop.UnlockButtonClick();
    Step(30);
    EXPECT_EQ(Player().CurrentHat(), Player().HatCount() - 1);
    EXPECT_EQ(Lit(hats), (std::vector<bool>{false, true}));
    EXPECT_FALSE(shop.unlockButton->interactable);
}

TEST_F(PageDotTest, EachGridOpensOnThePageOfTheChosenItem) {
    rt->SetScreenSize(1080, 1920);  // 6 items a page
    MakeBase();
    ASSERT_GT(Player().CubeCount(), 6);
    for (auto& item : Player().HatItems()) item.Unlock();
    for (auto& item : Player().CubeItems()) item.Unlock();
    Player().SetCurrentHat(7);
    Player().SetCurrentCube(2);
    ShopManager& shop = OpenShop();
    Step(30);
    EXPECT_EQ(shop.hatPage->CurrentPanel(), 1);
    EXPECT_EQ(Lit(*shop.hatPage), (std::vector<bool>{false, true}));
    shop.tabGroup->OnTabChange(2);
    Step(30);
    EXPECT_EQ(shop.cubePage->CurrentPanel(), 0) << "the third cube is on the first page";
    EXPECT_EQ(Lit(*shop.cubePage), (std::vector<bool>{true, false}));
}

}  // namespace
