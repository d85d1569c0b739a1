/*
 * Passes each report to the one adapter that Awake creates, adding no data of its own. The two
 * shop calls go to the adapter's ViewItem and BuyItem; the others keep their names.
 */
#include "services/AnalyticsManager.h"

#include "services/FirebaseAnalytics.h"

ENGINE_REGISTER_COMPONENT(AnalyticsManager, "AnalyticsManager") { type.Field("isDebug", &AnalyticsManager::isDebug); }

// An adapter set before Awake is replaced here.
void AnalyticsManager::Awake() { analyticAdapter = std::make_unique<FirebaseAnalytics>(); }

// Expands to a bare if without braces, so it suits a function body of its own; inside an outer if,
// a following else would bind to it. It is undefined again below.
#define FORWARD(call) \
    if (analyticAdapter) analyticAdapter->call

void AnalyticsManager::MainMenuLoaded() { FORWARD(MainMenuLoaded()); }
void AnalyticsManager::GameplayStarted() { FORWARD(GameplayStarted()); }
void AnalyticsManager::LevelStarted(int levelId) { FORWARD(LevelStarted(levelId)); }
void AnalyticsManager::LevelFailed(int levelID) { FORWARD(LevelFailed(levelID)); }
void AnalyticsManager::LevelCompleted(int levelID) { FORWARD(LevelCompleted(levelID)); }
void AnalyticsManager::TutorialStepStarted(int step) { FORWARD(TutorialStepStarted(step)); }
void AnalyticsManager::TutorialStepFailed() { FORWARD(TutorialStepFailed()); }
void AnalyticsManager::TutorialStepCompleted() { FORWARD(TutorialStepCompleted()); }
void AnalyticsManager::SuggestedRewardedAd(const std::string& name) { FORWARD(SuggestedRewardedAd(name)); }
void AnalyticsManager::ShopViewItem(const std::string& type, const std::string& id) { FORWARD(ViewItem(type, id)); }
void AnalyticsManager::ShopBuyItem(const std::string& type, const std::string& id) { FORWARD(BuyItem(type, id)); }

#undef FORWARD
