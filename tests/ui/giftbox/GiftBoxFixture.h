#pragma once
// The gift box as the play scene shows it: the shipped template under a dialog layer of the HUD's
// canvas, the player's data, the level just won and the ads facade over the local SDK.
#include <numeric>

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/Canvas.h"
#include "services/AdsManager.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"

namespace testing_support {

class GiftBoxTest : public EngineTest {
protected:
    using GiftBox = Tessaly::GiftBox::GiftBox;

    void SetUp() override {
        EngineTest::SetUp();
        DatabaseLoader::ResetForTests();
        GameController::ResetForTests();
        UIController::ResetForTests();
        AdsManager::ResetForTests();
        engine::SaveFile::Delete(DatabaseLoader::SAVE_FILE);
        engine::PlayerPrefs::DeleteAll();
        engine::Random::InitState(7);

        engine::LocalAdsSdk::Config ads;
        ads.readiness = engine::LocalAdsSdk::Readiness::Ready;
        ads.videoSeconds = 1.0f;
        ads.placements = {{"Skip_Level_Reward", "Skip", 1}};
        rt->Get<engine::LocalAdsSdk>().Configure(ads);

        auto* services = engine::GameObject::Create("Services");
        database = services->AddComponent<DatabaseLoader>();
        services->AddComponent<AdsManager>();
        // The level being played is all the gift box asks of the controller; its own start-up
        // (loading and assembling a level) stays out of these tests.
        auto* game = services->AddComponent<GameController>();
        game->currentLevel = 6;
        game->SetEnabled(false);

        auto* hud = engine::GameObject::Create("HUD");
        hud->AddComponent<engine::Canvas>();
        auto* dialogs = engine::GameObject::Create("Dialogs", &hud->transform());
        auto* popups = engine::GameObject::Create("Popups", &hud->transform());
        for (auto* layer : {dialogs, popups}) {
            auto& r = engine::RectTransform::Of(*layer);
            r.SetAnchors({0, 0}, {1, 1});
            r.SetSizeDelta({0, 0});
        }
        hud->AddComponent<UIController>()->popupCanvas = &popups->transform();

        startCoins = Coins();
        box = GiftBox::Create(&dialogs->transform());
        Step();  // Start: the deal begins
    }

    int Coins() const { return database->PlayerData()->Coin(); }
    // Taps box i as the player would (its button's click actions).
    void Tap(int i) { box->gridContent->transform().GetChild(i)->gameObject().GetComponent<engine::Button>()->Press(); }
    // The boxes are all in (six of them, 0.2 s apart).
    void WaitForBoxes() { RunFor(1.3f); }
    int PrizeSum(std::initializer_list<int> boxes) const {
        int sum = 0;
        for (int i : boxes) sum += box->prizeList[static_cast<size_t>(i)].value;
        return sum;
    }
    int RevealedPrizes() const { return box->clampedContent->transform().ChildCount(); }
    static bool Shown(const engine::Ref<engine::RectTransform>& r) { return r && r->gameObject().ActiveSelf(); }
    // Opens three boxes and waits for the last one's reveal (0.4 s of opening).
    void OpenThree(int a, int b, int c) {
        for (int i : {a, b, c}) {
            Tap(i);
            RunFor(0.5f);
        }
    }

    DatabaseLoader* database = nullptr;
    GiftBox* box = nullptr;
    int startCoins = 0;
};

}  // namespace testing_support
