#pragma once
// The play scene's HUD as shipped (the "Prefabs/HUD" template) on a screen of a chosen size,
// with a save store of a fresh player, a pool that hands out the popup templates, and a game
// controller that is present for its state and level but never starts a level of its own.
#include <string>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"
#include "ui/UIController.h"

namespace testing_support {

class HudTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DatabaseLoader::ResetForTests();
        GameController::ResetForTests();
        ObjectPooler::ResetForTests();
        UIController::ResetForTests();
        engine::SaveFile::Delete(DatabaseLoader::SAVE_FILE);
        engine::PlayerPrefs::DeleteAll();
        engine::Localization::SetLanguage("en");
        db = rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
        // Present for Instance(), state and level; switched off so that no level is set up.
        game = rt->CreateObject("Game")->AddComponent<GameController>();
        game->SetEnabled(false);
        pool = rt->CreateObject("Pool")->AddComponent<ObjectPooler>();
        pool->SetEnabled(false);
        pool->popupTextPrefab = engine::Resources::Load<engine::Template>("Prefabs/UI/PopupText");
        pool->popupCoinPrefab = engine::Resources::Load<engine::Template>("Prefabs/UI/PopupCoin");
    }

    // The HUD, after its first frame.
    UIController& MakeHud() {
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/HUD");
        ui = engine::Instantiate<UIController>(*t);
        Step();
        return *ui;
    }

    Tessaly::Pendlow::PlayerData& Player() { return *db->PlayerData(); }
    void SetCoins(int coins) {
        Player().ReduceCoin(Player().Coin());
        Player().AddCoin(SafeInt(coins));
    }
    engine::Transform& Find(const std::string& path) {
        engine::Transform* t = ui->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    bool Shown(const std::string& path) { return Find(path).gameObject().ActiveInHierarchy(); }
    const std::string& TextOf(const std::string& path) {
        return Find(path).gameObject().GetComponent<engine::Text>()->text;
    }
    void PressBack() {
        Fingers().Key(engine::KeyCode::Escape, true);
        Step();
        Fingers().Key(engine::KeyCode::Escape, false);
        Step();
    }

    DatabaseLoader* db = nullptr;
    GameController* game = nullptr;
    ObjectPooler* pool = nullptr;
    UIController* ui = nullptr;
};

}  // namespace testing_support
