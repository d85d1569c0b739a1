/*
 * Writes a small set of JSON resources and builds a scene over them, so that flow tests depend on
 * no shipped content. SetUp resets the singletons and writes the files; a test may then add levels
 * with Level and calls MakeScene, which wires store, services, pool, environment and controller
 * together. The next frame starts the controller. Both adapters append to the one list, reports,
 * so a test can read the order in which level events and interstitials happened.
 */
#pragma once
// A small play scene built in code: the save store, the pool, the environment, the services
// with recording adapters, and the game controller with its six groups, over templates of the
// test's own. No rider and no HUD: the controller's rules are read from what it places, reports
// and stores.
#include <memory>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/SaveStoreFixture.h"
#include "engine/LayerMask.h"
#include "level/EnviromentManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"

namespace testing_support {

// Logs the three level events and ignores the rest, so menu, tutorial and shop calls don't disturb
// the expected list. It keeps a reference to the log, which must outlive the adapter.
class RecordingAnalytics : public IAnalyticAdapter {
public:
    explicit RecordingAnalytics(std::vector<std::string>& log) : log_(log) {}
    void MainMenuLoaded() override {}
    void GameplayStarted() override {}
    // The id goes into the text: level 3 is logged as "started 3", and its end as "failed 3" or
    // "completed 3".
    void LevelStarted(int id) override { log_.push_back("started " + std::to_string(id)); }
    void LevelFailed(int id) override { log_.push_back("failed " + std::to_string(id)); }
    void LevelCompleted(int id) override { log_.push_back("completed " + std::to_string(id)); }
    void TutorialStepStarted(int) override {}
    void TutorialStepFailed() override {}
    void TutorialStepCompleted() override {}
    void SuggestedRewardedAd(const std::string&) override {}
    void ViewItem(const std::string&, const std::string&) override {}
    void BuyItem(const std::string&, const std::string&) override {}

private:
    std::vector<std::string>& log_;
};

// Only interstitials leave a trace. Banners and loading are accepted silently, so a test can't
// tell from the log whether they were asked for.
class RecordingAds : public IAdsAdapter {
public:
    explicit RecordingAds(std::vector<std::string>& log) : log_(log) {}
    void Init(const std::string&) override {}
    void RegisterEvent() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override { log_.push_back("interstitial"); }
    // The callback is dropped without being called, so no reward is ever granted through this
    // adapter.
    void ShowRewardAds(const std::string&, RewardCallback) override {}
    int GetRewardAdsAmount(const std::string&) override { return 0; }
    // Agrees with the amount of 0 above: game code that asks first finds no rewarded ad on offer.
    bool IsRewardAdsReady(const std::string&) override { return false; }
    void Pause(bool) override {}

private:
    std::vector<std::string>& log_;
};

class PlayFixture : public SaveStoreTest {
protected:
    // The base runs first because WriteContent needs its resources folder. The singletons are
    // reset before any object is made, since tests in one process would otherwise meet the
    // instances of the test before.
    void SetUp() override {
        SaveStoreTest::SetUp();
        ObjectPooler::ResetForTests();
        GameController::ResetForTests();
        Tessaly::Pendlow::EnviromentManager::ResetForTests();
        AdsManager::ResetForTests();
        AnalyticsManager::ResetForTests();
        // The Cube template gives its layer by name, so the name must be known before that
        // template is read.
        engine::LayerMask::SetLayerName(8, "Cube");
        WriteContent();
    }

    // Templates, the template map, the catalogue with a cube look, and two environments.
    void WriteContent() {
        // Wraps an object description as a template file: templ("Gem", ...) writes
        // Prefabs/Gem.json with the given JSON under "root". The object's own name is part of that
        // JSON and isn't derived from the file name.
        auto templ = [this](const std::string& name, const std::string& root) {
            resources.Write("Prefabs/" + name + ".json", R"({"type": "Template", "root": )" + root + "}");
        };
        templ("Segment_Road", R"({"name": "Segment_Road", "components": [{"type": "BoxCollider"}]})");
        templ("Segment_Turn", R"({"name": "Segment_Turn", "tag": "Turn"})");
        templ("Gem", R"({"name": "Gem"})");
        // The Destination fields refer to the children by name, so a child and its field have to
        // be renamed together. Flames start inactive, which is the state the pool test expects to
        // be restored.
        templ("Finish", R"({"name": "Finish", "components": [{"type": "Destination", "flameGroup": "Flames",
            "bonusRoad": "BonusRoad", "target": "Target", "generateCoin": "Gems"}],
            "children": [{"name": "Flames", "active": false}, {"name": "BonusRoad"},
                         {"name": "Target", "position": [0, 0, 10]},
                         {"name": "Gems", "components": [{"type": "GenerateCoin", "coinPrefab": "Prefabs/Gem"}]}]})");
        // The pool tests need all three parts: the layer decides whether a cleared cube is kept,
        // the renderer takes the cube look, and the collider is what ColliderOf reads.
        templ("Cube", R"({"name": "Cube", "layer": "Cube", "components": [{"type": "MeshRenderer"},
            {"type": "BoxCollider"}]})");
        templ("Coin", R"({"name": "Coin"})");
        templ("Box", R"({"name": "Box", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"}]})");
        templ("Obstacle_Group_1", R"({"name": "Obstacle_Group_1"})");
        templ("Obstacle_Wall", R"({"name": "Obstacle_Wall"})");
        templ("Magnet", R"({"name": "Magnet"})");
        // The raw strings are cut around the name, so DecorA becomes {"name": "DecorA",
        // "position": [0, 2, 0]}. The height of 2 gives decor an offset of its own that differs
        // from the origin.
        for (const char* decor : {"DecorA", "DecorB", "DecorC", "RockA", "RockB"})
            templ(decor, std::string(R"({"name": ")") + decor + R"(", "position": [0, 2, 0]})");
        templ("Terrain", R"({"name": "Terrain"})");
        templ("Desert", R"({"name": "Desert"})");
        templ("Cloud", R"({"name": "Cloud"})");
        // Every path listed here needs its template written above; a new entry takes both.
        resources.Write("PrefabMapper.json", R"({"type": "PrefabMapper", "mapper": ["Prefabs/Segment_Road",
            "Prefabs/Segment_Turn", "Prefabs/Box", "Prefabs/Obstacle_Group_1", "Prefabs/Obstacle_Wall",
            "Prefabs/Magnet"]})");
        resources.Write("Materials/Red.json", R"({"type": "Material", "color": [1, 0, 0, 1]})");
        // One item in each list, and only the cube item names a material.
        resources.Write("ShopDatabase.json", R"({"type": "ShopDatabase", "characterItems": [{"code": "aaaaaa"}],
            "cubeItems": [{"code": "aaaaaa", "mat": "Materials/Red"}], "hatItems": [{"code": "aaaaaa"}]})");
        // The two environments share no terrain or decor and differ in decor count, three against
        // two, so a test can tell from the placed objects which one is in use.
        resources.Write("Env/Grass.json", R"({"type": "EnviromentSetting", "terrainPrefab": "Prefabs/Terrain",
            "dercoPrefab": ["Prefabs/DecorA", "Prefabs/DecorB", "Prefabs/DecorC"]})");
        resources.Write("Env/Sand.json", R"({"type": "EnviromentSetting", "terrainPrefab": "Prefabs/Desert",
            "dercoPrefab": ["Prefabs/RockA", "Prefabs/RockB"]})");
        // Comes after all the writes: the paths are the same in each test, and a cached object
        // from an earlier one would otherwise be returned in place of the new file.
        engine::Resources::ClearCache();
    }

    // The body is the inside of the JSON object, without its braces. Level(2, R"("a": 1)") writes
    // {"a": 1} to Lvl/lvl_2.json. Write a level before it is first loaded, as the cache isn't
    // cleared here.
    void Level(int n, const std::string& body) const {
        resources.Write("Lvl/lvl_" + std::to_string(n) + ".json", "{" + body + "}");
    }
    // Takes the bare name: T("Cube") reads Prefabs/Cube.json, so it works only after WriteContent.
    static const engine::Template* T(const std::string& name) {
        return engine::Resources::Load<engine::Template>("Prefabs/" + name);
    }
    static const EnviromentSetting* Env(const std::string& name) {
        return engine::Resources::Load<EnviromentSetting>("Env/" + name);
    }

    // The scene as the play scene has it; the controller starts on the next frame.
    void MakeScene(bool withController = true) {
        store = MakeLoader();
        auto* services = rt->CreateObject("Services");
        analytics = services->AddComponent<AnalyticsManager>();
        // The service takes ownership of the adapter, while the list it writes to stays with the
        // fixture.
        analytics->SetAdapter(std::make_unique<RecordingAnalytics>(reports));
        ads = services->AddComponent<AdsManager>();
        ads->SetAdapter(std::make_unique<RecordingAds>(reports));

        // The templates are set after the component is added, so nothing may be requested from the
        // pool before these lines have run.
        pool = rt->CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->cubePrefab = T("Cube");
        pool->coinPrefab = T("Coin");
        pool->destinationSegPrefab = T("Finish");

        enviromentManager = rt->CreateObject("Enviroment")->AddComponent<Tessaly::Pendlow::EnviromentManager>();
        enviromentManager->defaultEnviroment = Env("Grass");
        enviromentManager->cloudPrefabs = {T("Cloud")};

        auto* go = rt->CreateObject("GameController");
        // Created before the controller is added to the parent, so the child is already there
        // whenever the controller first looks for it.
        engine::GameObject::Create("HighQuality", &go->transform());
        game = go->AddComponent<GameController>();
        auto* groups = rt->CreateObject("Groups");
        // Returns the transform, not the object, because the controller's group fields hold
        // transforms.
        auto group = [&](const char* name) {
            return &engine::GameObject::Create(name, &groups->transform())->transform();
        };
        game->waypointGroup = group("Waypoints");
        game->segmentGroup = group("Segments");
        game->obstacleGroup = group("Obstacles");
        game->cubeGroup = group("Cubes");
        game->coinGroup = group("Coins");
        game->itemGroup = group("Items");
        // The pool and the environment on their own, without a level being played.
        if (!withController) {
            // Destroyed at once, not at the end of the frame, so no frame can start the
            // controller. The pointer is then cleared because it would dangle; the groups stay in
            // the scene.
            engine::DestroyImmediate(*go);
            game = nullptr;
        }
    }

    // Valid only after MakeScene, which sets store; before that this dereferences null.
    Tessaly::Pendlow::PlayerData& Data() { return *store->PlayerData(); }
    // A destroyed waypoint keeps its place in the list as "<gone>", so the positions of the others
    // don't shift: a path whose middle object is gone reads "1", "<gone>", "3".
    std::vector<std::string> Names(const std::vector<engine::Ref<engine::Transform>>& path) {
        std::vector<std::string> names;
        for (const auto& t : path) names.push_back(t ? t->gameObject().Name() : "<gone>");
        return names;
    }

    // These point into the scene and own nothing. All are null until MakeScene, and game is null
    // again after MakeScene(false).
    DatabaseLoader* store = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdsManager* ads = nullptr;
    ObjectPooler* pool = nullptr;
    Tessaly::Pendlow::EnviromentManager* enviromentManager = nullptr;
    GameController* game = nullptr;
    // Shared by both adapters. An ad shown after a lost first level would read "failed 1",
    // "interstitial".
    std::vector<std::string> reports;
};

}  // namespace testing_support
