// A shop visit in the real scenes: open the shop from the main menu, unlock a hat with enough
// coins (it is equipped at once), close; the rider in the play scene wears it, and after a pause
// and a restart of the app the choice is still there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/run/HeadlessRunner.h"
#include "player/Character.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "shop/ShopManager.h"
#include "ui/UIController.h"
#include "support/FreshLaunch.h"

using engine::run::HeadlessOptions;
using engine::run::HeadlessRunner;

namespace {
void RunFor(HeadlessRunner& r, double seconds) {
    const double until = r.ScriptTime() + seconds;
    while (r.ScriptTime() < until) r.StepFrame();
}
Character* RiderCharacter() {
    return GameController::Instance()->player->characterHolder->gameObject().GetComponentInChildren<Character>();
}
}  // namespace

TEST(ShopVisit, AHatBoughtInTheShopIsWornAndKeptAcrossARestart) {
    int hatIndex = -1;
    std::string hatName;
    {
        HeadlessRunner runner(HeadlessOptions{});
        runner.Start();
        RunFor(runner, 3.0);
        ASSERT_NE(GameController::Instance(), nullptr);
        auto* data = DatabaseLoader::Instance()->PlayerData();
        data->AddCoin(SafeInt(11000));
        UIController::Instance()->OpenShop();
        RunFor(runner, 1.0);
        ShopManager* shop = runner.runtime().FindObjectOfType<ShopManager>();
        ASSERT_NE(shop, nullptr);
        // The shop's preview shows through the top of its screen: the HUD's menu and coin bar
        // are out of the way while it is open and back once it has closed.
        UIController* ui = UIController::Instance();
        engine::GameObject& coinBar = ui->coinText->transform().Parent()->gameObject();
        EXPECT_FALSE(ui->mainMenu->gameObject().ActiveInHierarchy());
        EXPECT_FALSE(coinBar.ActiveInHierarchy());
        EXPECT_EQ(shop->CurrentTab(), Tessaly::Pendlow::EquipmentType::Hat);
        shop->UnlockButtonClick();
        hatIndex = data->CurrentHat();
        ASSERT_NE(hatIndex, 0);
        EXPECT_TRUE(data->HatItems()[static_cast<size_t>(hatIndex)].Unlocked());
        EXPECT_EQ(data->Coin(), 6000);
        // A cube skin too: it reaches the rider's stack when the shop closes on the cube tab.
        shop->tabGroup->OnTabChange(2);
        shop->UnlockButtonClick();
        const int cubeIndex = data->CurrentCube();
        ASSERT_NE(cubeIndex, 0);
        EXPECT_EQ(data->Coin(), 1000);
        shop->Close();
        RunFor(runner, 1.0);
        EXPECT_EQ(runner.runtime().GetSceneByName("Shop"), nullptr);
        EXPECT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(coinBar.ActiveInHierarchy());
        Character* character = RiderCharacter();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(character->hat) << "the rider wears the new hat at once";
        hatName = character->hat->gameObject().Name();
        const auto& stack = GameController::Instance()->player->CubeStack();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.front().transform->gameObject().GetComponent<engine::MeshRenderer>()->GetMaterial(),
                  data->CubeItems()[static_cast<size_t>(cubeIndex)].Material());
        EXPECT_EQ(hatName, data->HatItems()[static_cast<size_t>(hatIndex)].Prefab()->RootName());
        runner.runtime().SendApplicationPause(true);  // the app goes to the background: saved
        runner.Finish();
    }
    testing_support::FreshLaunch();
    {
        HeadlessRunner runner(HeadlessOptions{});
        runner.Start();
        RunFor(runner, 3.0);
        auto* data = DatabaseLoader::Instance()->PlayerData();
        EXPECT_EQ(data->CurrentHat(), hatIndex);
        EXPECT_EQ(data->Coin(), 1000);
        Character* character = RiderCharacter();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(character->hat);
        EXPECT_EQ(character->hat->gameObject().Name(), hatName);
        runner.Finish();
    }
}

// A character and a cube bought in the shop are on the rider as soon as the shop closes,
// whichever tab it closes on.
TEST(ShopVisit, BoughtCharacterAndCubeAreOnTheRiderWhicheverTabTheShopClosesOn) {
    for (int closingTab : {0, 1, 2}) {
        SCOPED_TRACE("closed on tab " + std::to_string(closingTab));
        testing_support::FreshLaunch();
        HeadlessRunner runner(HeadlessOptions{});
        runner.Start();
        RunFor(runner, 3.0);
        auto* data = DatabaseLoader::Instance()->PlayerData();
        data->AddCoin(SafeInt(10000));
        UIController::Instance()->OpenShop();
        RunFor(runner, 1.0);
        ShopManager* shop = runner.runtime().FindObjectOfType<ShopManager>();
        ASSERT_NE(shop, nullptr);
        shop->tabGroup->OnTabChange(1);
        shop->UnlockButtonClick();
        shop->tabGroup->OnTabChange(2);
        shop->UnlockButtonClick();
        const int character = data->CurrentCharacter(), cube = data->CurrentCube();
        ASSERT_NE(character, 0);
        ASSERT_NE(cube, 0);
        shop->tabGroup->OnTabChange(closingTab);
        shop->Close();
        RunFor(runner, 1.0);
        ASSERT_EQ(runner.runtime().GetSceneByName("Shop"), nullptr);
        // One character on the rider: the one bought.
        const std::string bought = data->CharacterItems()[static_cast<size_t>(character)].Prefab()->RootName();
        std::vector<std::string> worn;
        for (engine::Transform* t : GameController::Instance()->player->characterHolder->Children())
            if (t->gameObject().ActiveInHierarchy()) worn.push_back(t->gameObject().Name());
        EXPECT_EQ(worn, std::vector<std::string>{bought});
        const auto& stack = GameController::Instance()->player->CubeStack();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.front().transform->gameObject().GetComponent<engine::MeshRenderer>()->GetMaterial(),
                  data->CubeItems()[static_cast<size_t>(cube)].Material());
        runner.Finish();
    }
}
