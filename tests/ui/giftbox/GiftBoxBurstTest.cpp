// The gift box over the shipped HUD: an opened box's coins fly into the HUD's coin icon on
// narrow and wide screens alike, drawn above the gift box, whose backdrop hides the screen
// behind it.
#include <gtest/gtest.h>

#include <map>

#include "engine/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawItem.h"
#include "ui/HudFixture.h"
#include "ui/giftbox/GiftBox.h"

using namespace testing_support;

class GiftBoxBurst : public HudTest, public ::testing::WithParamInterface<int> {};

TEST_P(GiftBoxBurst, CoinsEndOnTheCoinIconAboveTheBox) {
    const int width = GetParam();
    rt->SetScreenSize(width, width * 16 / 9);
    MakeHud();
    game->currentLevel = 6;
    auto* box = Tessaly::GiftBox::GiftBox::Create(ui->dialogCanvas.get());
    ASSERT_NE(box, nullptr);
    RunFor(1.5f);  // the boxes are dealt
    const auto* open = engine::Resources::Load<engine::SpriteAtlas>(Tessaly::GiftBox::GiftBox::OPEN_ATLAS);
    box->GiftBoxOpen(4, open);

    // Where each coin was last seen before it went.
    std::map<const engine::GameObject*, engine::Vector3> last;
    bool drawnAbove = true;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        for (engine::Transform* coin : ui->popupCanvas->Children())
            last[&coin->gameObject()] = WorldCentre(*coin->gameObject().GetComponent<engine::RectTransform>());
        if (ui->popupCanvas->ChildCount() == 0) continue;
        // The coins come after the gift box's backdrop in the draw order.
        std::vector<engine::UiDrawItem> items;
        rt->Get<engine::UiSystem>().CollectDrawList(items);
        int backdrop = -1, firstCoin = -1;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const engine::GameObject& go = items[static_cast<size_t>(i)].graphic->gameObject();
            if (&go == &box->gameObject()) backdrop = i;
            if (firstCoin < 0 && go.transform().Parent() == ui->popupCanvas.get()) firstCoin = i;
        }
        drawnAbove = drawnAbove && backdrop >= 0 && firstCoin > backdrop;
    }
    ASSERT_EQ(last.size(), 8u) << "one burst of eight coins";
    EXPECT_EQ(ui->popupCanvas->ChildCount(), 0);
    EXPECT_TRUE(drawnAbove);
    const engine::Vector3 icon = WorldCentre(*ui->coinTarget);
    for (const auto& [coin, at] : last) {
        EXPECT_NEAR(at.x, icon.x, 2.0f) << width;
        EXPECT_NEAR(at.y, icon.y, 2.0f) << width;
    }
    // The gift box's own balance sits where the HUD's does, so the coins land on a coin icon.
    const engine::Vector3 own =
        WorldCentre(engine::RectTransform::Of(box->transform().Find("CoinBar/Icon")->gameObject()));
    EXPECT_NEAR(own.x, icon.x, 2.0f);
    EXPECT_NEAR(own.y, icon.y, 2.0f);
    // Nothing behind the gift box shows through it.
    EXPECT_GE(box->gameObject().GetComponent<engine::Image>()->color.a, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Widths, GiftBoxBurst, ::testing::Values(540, 1080, 1440),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param); });
