#pragma once
// The shop scene loaded over a small base scene of the test's own: the save store (with the
// project's catalogue), an ads facade with a scripted provider, and the analytics facade with a
// recording service. Tests may swap a category's items for a longer list.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneName.h"
#include "data/DatabaseLoader.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"
#include "engine/SceneManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/IAdsAdapter.h"
#include "services/IAnalyticAdapter.h"
#include "shop/CharacterSpawner.h"
#include "shop/ShopManager.h"
#include "support/EngineTest.h"

namespace testing_support {

// A rewarded video that is ready when told and pays when the test says the player watched it.
class ScriptedAds : public IAdsAdapter {
public:
    bool ready = true;
    int amount = 250;
    RewardCallback pending;
    void Init(const std::string&) override {}
    void RegisterEvent() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void ShowRewardAds(const std::string&, RewardCallback onReward) override { pending = std::move(onReward); }
    int GetRewardAdsAmount(const std::string&) override { return amount; }
    bool IsRewardAdsReady(const std::string&) override { return ready; }
    void Pause(bool) override {}
    // The video ends with its reward.
    void Reward() {
        if (pending) pending("coin", amount);
    }
};

class ShopAnalyticsRecorder : public IAnalyticAdapter {
public:
    std::vector<std::pair<std::string, std::string>> bought;
    void MainMenuLoaded() override {}
    void GameplayStarted() override {}
    void LevelStarted(int) override {}
    void LevelFailed(int) override {}
    void LevelCompleted(int) override {}
    void TutorialStepStarted(int) override {}
    void TutorialStepFailed() override {}
    void TutorialStepCompleted() override {}
    void SuggestedRewardedAd(const std::string&) override {}
    void ViewItem(const std::string&, const std::string&) override {}
    void BuyItem(const std::string& type, const std::string& id) override { bought.emplace_back(type, id); }
};

class ShopSceneTest : public EngineTest {
protected:
    using ItemInfo = Tessaly::Pendlow::ItemInfo;

    void SetUp() override {
        EngineTest::SetUp();
        DatabaseLoader::ResetForTests();
        CharacterSpawner::ResetForTests();
        AdsManager::ResetForTests();
        AnalyticsManager::ResetForTests();
        for (const std::string& f : {DatabaseLoader::SAVE_FILE, DatabaseLoader::BACKUP_FILE})
            engine::SaveFile::Delete(f);
        rt->SetScreenSize(1080, 2340);
    }

    // The base scene: save store, ads and analytics. Without a save store the shop shows its layout only.
    void MakeBase(bool withSaveStore = true, bool withAds = true) {
        if (withSaveStore) rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
        if (withAds) {
            auto* ads = rt->CreateObject("Ads")->AddComponent<AdsManager>();
            auto adapter = std::make_unique<ScriptedAds>();
            this->ads = adapter.get();
            ads->SetAdapter(std::move(adapter));
        }
        auto* analytics = rt->CreateObject("Analytics")->AddComponent<AnalyticsManager>();
        auto recorder = std::make_unique<ShopAnalyticsRecorder>();
        this->analytics = recorder.get();
        analytics->SetAdapter(std::move(recorder));
    }

    // Loads the shop over the base scene and runs its first frame.
    ShopManager& OpenShop() {
        engine::SceneManager::LoadScene(Tessaly::Pendlow::SceneName::SCENE_SHOP, engine::LoadSceneMode::Additive);
        Step(2);
        ShopManager* shop = rt->FindObjectOfType<ShopManager>();
        if (!shop) throw std::runtime_error("the shop scene has no ShopManager");
        return *shop;
    }

    Tessaly::Pendlow::PlayerData& Player() { return *DatabaseLoader::Instance()->PlayerData(); }

    // A category of `count` items, the first owned (the default one), the rest locked unless
    // listed in `owned`; each wears the icon `sprite`.
    static std::vector<ItemInfo> Items(const std::string& prefix, int count, std::vector<int> owned = {}) {
        const auto* sprite = engine::Resources::Load<engine::Sprite>("UI/Icons/gem");
        std::vector<ItemInfo> items;
        for (int i = 0; i < count; ++i) {
            bool isOwned = i == 0;
            for (int o : owned) isOwned = isOwned || o == i;
            items.emplace_back(prefix + std::to_string(i), sprite, nullptr, nullptr, engine::Color::white(), isOwned);
        }
        return items;
    }

    ScriptedAds* ads = nullptr;
    ShopAnalyticsRecorder* analytics = nullptr;
};

}  // namespace testing_support
