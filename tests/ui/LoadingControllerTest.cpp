// The loading screen: it lets the play scene in only when the load is done and the player's
// data is ready, looking once a second.
#include <gtest/gtest.h>

#include "data/DatabaseLoader.h"
#include "data/QualitySetting.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "ui/LoadingController.h"

using namespace testing_support;

namespace {

// Writes down what the loading bar shows at the end of each frame's updates, before any scene
// switch of that frame: the bar goes with the loading scene, so this is what the switch left.
class BarWatch : public engine::Behaviour {
    ENGINE_TYPE(BarWatch);

public:
    engine::Ref<engine::Image> bar;
    float shown = -1;
    void LateUpdate() override {
        if (bar) shown = bar->fillAmount;
    }
};
ENGINE_REGISTER_COMPONENT(BarWatch, "BarWatch") {}

}  // namespace

class LoadingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DatabaseLoader::ResetForTests();
        res.Write("Scenes/Play.json", R"({"type": "Scene", "objects": [{"name": "PlayMarker"}]})");
        res.Write("Scenes/Boot.json", R"({"type": "Scene", "objects": [{"name": "Boot"}]})");
        engine::SceneManager::LoadScene("Boot");
    }
    LoadingController& MakeScreen(bool withSaveStore) {
        if (withSaveStore) rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
        engine::GameObject* go = rt->CreateObject("Loading");
        bar = go->AddComponent<engine::Image>();
        bar->fillAmount = 0.5f;
        auto* screen = go->AddComponent<LoadingController>();
        screen->loadingBar = bar;
        watch = rt->CreateObject("Watch")->AddComponent<BarWatch>();
        engine::DontDestroyOnLoad(watch->gameObject());
        watch->bar = bar;
        return *screen;
    }
    bool HasRoot(const std::string& name) {
        for (const auto& scene : rt->Scenes())
            for (engine::GameObject* root : scene->RootObjects())
                if (root->Name() == name) return true;
        return false;
    }
    bool OnPlayScene() { return HasRoot("PlayMarker"); }

    TempResources res;
    // Absent once the loading scene is gone.
    engine::Ref<engine::Image> bar;
    engine::Ref<BarWatch> watch;
};

TEST_F(LoadingTest, PlaySceneTakesOverAtTheFirstCheckAfterTheLoad) {
    MakeScreen(true);
    Step();
    // The play scene is read when it is asked for: the bar shows it at once.
    EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-6) << "the screen is shown once before the first look";
    EXPECT_FALSE(OnPlayScene());
    Step();
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->shown, 1) << "the first look finds the scene read";
    Step();
    EXPECT_TRUE(OnPlayScene()) << "no second look a second later";
    EXPECT_FALSE(HasRoot("Boot")) << "the play scene replaces the loading scene";
    EXPECT_FALSE(bar) << "the bar went with the loading scene";
    ASSERT_NE(DatabaseLoader::Instance(), nullptr) << "the save store survives the switch";
}

TEST_F(LoadingTest, WithoutTheSaveStoreTheScreenStaysAndKeepsChecking) {
    MakeScreen(false);
    Step();
    // The bar follows the load between the checks, not only once a second.
    RunFor(0.5f);
    EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-6) << "loaded, held back";
    RunFor(5.0f);
    EXPECT_FALSE(OnPlayScene());
    EXPECT_NEAR(bar->fillAmount, 0.9f, 1e-6) << "loaded, held back";
}

// The app's first scene as shipped: the save store, the quality setting and the loading screen
// with a bar that shows no more than the play scene's load.
TEST(LoadingScene, ShippedSceneHoldsTheSaveStoreAndAnEmptyBar) {
    DatabaseLoader::ResetForTests();
    engine::Runtime rt;
    engine::SceneManager::LoadScene("Loading");
    rt.Frame(1.0f / 60);
    EXPECT_NE(rt.FindObjectOfType<QualitySetting>(), nullptr);
    ASSERT_NE(DatabaseLoader::Instance(), nullptr);
    LoadingController* screen = rt.FindObjectOfType<LoadingController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->loadingBar);
    EXPECT_EQ(screen->loadingBar->type, engine::Image::Type::Filled);
    EXPECT_GE(screen->loadingBar->fillAmount, 0);
    EXPECT_LE(screen->loadingBar->fillAmount, 0.9f);
}
