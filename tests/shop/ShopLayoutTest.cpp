// The shop scene's layout on the screen shapes the game is played on (phones of 9:16 small and
// large, tall phones, a tablet): everything on screen, the grid, its dots and the buttons apart
// and clear of the banner, and room above the tabs for a 3D preview of a sensible size.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "shop/ShopSceneFixture.h"
#include "support/ShippedLanguages.h"
#include "support/TextFit.h"

namespace {

struct Box {
    float left, bottom, right, top;
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

class ShopLayoutTest : public testing_support::ShopSceneTest {
protected:
    Box At(const std::string& path) {
        engine::Transform* t = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Shop")->RootObjects())
            if (root->Name() == "ShopCanvas") t = root->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path);
        engine::Vector3 c[4];
        engine::RectTransform::Of(t->gameObject()).GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

TEST_F(ShopLayoutTest, EverythingFitsOnEveryScreenShape) {
    struct Case {
        int w, h;
    };
    for (auto c :
         {Case{540, 960}, Case{720, 1280}, Case{1080, 1920}, Case{1080, 2340}, Case{1440, 3120}, Case{1536, 2048}}) {
        TearDown();
        SetUp();
        rt->SetScreenSize(c.w, c.h);
        MakeBase();
        auto* cameraObject = rt->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 7, -9});
        cameraObject->transform().SetEulerAngles({28, 0, 0});
        engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
        ShopManager& shop = OpenShop();
        for (int tab : {1, 2}) shop.tabGroup->OnTabChange(tab);  // every grid built and shown once
        shop.tabGroup->OnTabChange(0);
        Step();
        const Box screen{0, 0, float(c.w), float(c.h)};
        // The banner is laid out in the same canvas units as the shop.
        float canvasScale = 1;
        for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Shop")->RootObjects())
            if (root->Name() == "ShopCanvas") canvasScale = root->transform().LocalScale().y;
        const std::string grid = "TabGroup/Contents/HatGrid";
        for (const std::string& p : {std::string("TopBar/CoinText"), std::string("TopBar/CloseButton"),
                                     std::string("TabGroup/Headers/CubeTab"), grid, grid + "/Pagination",
                                     std::string("TabGroup/UnlockButton"), std::string("TabGroup/FreeCoinButton")})
            EXPECT_TRUE(At(p).Inside(screen)) << p << " on " << c.w << "x" << c.h;
        // The first page's cells sit inside the grid.
        const Box gridBox = At(grid);
        for (const auto& cell : shop.hatPage->uiItemList) {
            if (!cell) continue;
            engine::Vector3 k[4];
            engine::RectTransform::Of(cell->gameObject()).GetWorldCorners(k);
            const Box cellBox{k[0].x, k[0].y, k[2].x, k[2].y};
            if (cellBox.left >= 0 && cellBox.right <= c.w) {
                EXPECT_TRUE(cellBox.Inside(gridBox)) << c.w << "x" << c.h;
            }
        }
        for (const char* button : {"TabGroup/UnlockButton", "TabGroup/FreeCoinButton"}) {
            EXPECT_FALSE(At(button).Overlaps(gridBox)) << button;
            EXPECT_FALSE(At(button).Overlaps(At(grid + "/Pagination"))) << button;
            // The banner advertisement covers the bottom of the screen while the shop is open.
            EXPECT_GE(At(button).bottom, Tessaly::Pendlow::Config::ADS_BANNER_HEIGHT * canvasScale - 0.5f)
                << button << " on " << c.w << "x" << c.h;
        }
        EXPECT_FALSE(At("TabGroup/UnlockButton").Overlaps(At("TabGroup/FreeCoinButton")));
        // The preview stands in the opening between the top bar and the tabs, and fits its height.
        const float upper = At("TopBar").bottom, lower = At("TabGroup/Headers").top;
        EXPECT_GT(upper - lower, c.h / 4.0f) << c.w << "x" << c.h;
        const engine::Transform& turntable = *CharacterSpawner::Instance()->characterPoint->Parent();
        const engine::Vector3 centre = camera->WorldToScreenPoint(turntable.Position());
        EXPECT_NEAR(centre.y, (upper + lower) / 2, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(centre.x, c.w / 2.0f, 1);
        const engine::Vector3 head = camera->WorldToScreenPoint(
            turntable.Position() + camera->transform().Up() * (1.2f * turntable.LossyScale().y));
        EXPECT_NEAR(head.y, upper, (upper - lower) * 0.05f) << "half the content height reaches the top of the opening";
    }
}

// Each tab of the shop in every language on a phone, a tall phone and a tablet: the tab names, the
// prices and the buttons' words inside their boxes and clear of each other.
TEST_F(ShopLayoutTest, EveryTextFitsItsBoxInEveryLanguage) {
    struct Case {
        int w, h;
    };
    for (const std::string& language : testing_support::ShippedLanguages())
        for (auto c : {Case{1080, 1920}, Case{1080, 2340}, Case{1536, 2048}}) {
            TearDown();
            SetUp();
            engine::Localization::SetLanguage(language);
            rt->SetScreenSize(c.w, c.h);
            MakeBase();
            ShopManager& shop = OpenShop();
            for (int tab : {0, 1, 2}) {
                shop.tabGroup->OnTabChange(tab);
                Step();
                int checked = 0;
                for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Shop")->RootObjects())
                    if (root->Name() == "ShopCanvas")
                        for (const std::string& problem : testing_support::TextProblems(*root, &checked))
                            ADD_FAILURE() << language << " " << c.w << "x" << c.h << " tab " << tab << ": " << problem;
                EXPECT_GE(checked, 5) << "the tab names, the coins and the buttons' words";
            }
        }
}

}  // namespace
