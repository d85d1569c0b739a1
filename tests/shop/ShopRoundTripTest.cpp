// A whole visit to the shop over a small play scene: buy with enough coins, wear the item, close,
// and find the choice again after the app was paused and started anew.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shop/ShopSceneFixture.h"

using Tessaly::Pendlow::EquipmentType;

namespace {

class ShopRoundTripTest : public testing_support::ShopSceneTest {};

TEST_F(ShopRoundTripTest, BoughtHatIsWornAndSurvivesARestart) {
    engine::Random::InitState(7);
    MakeBase();
    // Stands in for the rider's character model, which follows the equipment event.
    int wornHat = Player().CurrentHat();
    Player().AddListener([&](EquipmentType t) {
        if (t == EquipmentType::Hat) wornHat = Player().CurrentHat();
    });
    Player().AddCoin(SafeInt(10000));
    ShopManager& shop = OpenShop();

    shop.unlockButton->Press();
    const int first = Player().CurrentHat();
    shop.unlockButton->Press();
    const int second = Player().CurrentHat();
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(Player().Coin(), 0);
    EXPECT_EQ(shop.coinText->text, "0");
    // Wear the first one again by tapping its cell.
    shop.hatPage->uiItemList.at(static_cast<size_t>(first))->button->Press();
    EXPECT_EQ(wornHat, first);
    shop.tabGroup->tabHeader->transform().GetChild(2)->gameObject().GetComponent<engine::Button>()->Press();
    shop.cubePage->uiItemList.at(0)->button->Press();  // the chosen cube: nothing changes

    engine::Transform* close = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Shop")->RootObjects())
        if (root->Name() == "ShopCanvas") close = root->transform().Find("TopBar/CloseButton");
    ASSERT_NE(close, nullptr);
    close->gameObject().GetComponent<engine::Button>()->Press();
    Step(3);
    ASSERT_EQ(engine::SceneManager::GetSceneByName("Shop"), nullptr);
    const std::string hatCode = Player().HatItems()[static_cast<size_t>(first)].Code();
    const std::string otherCode = Player().HatItems()[static_cast<size_t>(second)].Code();

    rt->SendApplicationPause(true);
    TearDown();
    DatabaseLoader::ResetForTests();
    engine::PlayerPrefs::Reload();
    EngineTest::SetUp();
    rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
    EXPECT_EQ(Player().HatItems()[static_cast<size_t>(Player().CurrentHat())].Code(), hatCode);
    int owned = 0;
    for (const auto& item : Player().HatItems())
        owned += item.Unlocked() && (item.Code() == hatCode || item.Code() == otherCode);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(Player().Coin(), 0);
}

}  // namespace
