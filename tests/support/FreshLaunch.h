#pragma once
// What a fresh launch of the app starts from, for tests that start the game more than once: no
// scene managers found yet, preferences read again from the file.
#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "ui/UIController.h"

namespace testing_support {

inline void FreshLaunch() {
    GameController::ResetForTests();
    UIController::ResetForTests();
    DatabaseLoader::ResetForTests();
    ObjectPooler::ResetForTests();
    AdsManager::ResetForTests();
    AnalyticsManager::ResetForTests();
    CharacterSpawner::ResetForTests();
    engine::PlayerPrefs::Reload();
}

}  // namespace testing_support
