/*
 * Menu loading and the tutorial steps are accepted but produce no event; the remaining reports are
 * implemented in the source file.
 */
#pragma once
// The adapter that turns the game's reports into analytics events.
#include "services/IAnalyticAdapter.h"

class FirebaseAnalytics : public IAnalyticAdapter {
public:
    // These strings are the event names as logged, so changing one splits its data from what was
    // recorded before.
    static inline const std::string EventGameStart = "game_start";
    static inline const std::string EventLevelFail = "level_fail";
    static inline const std::string EventBuyItem = "buy_item";

    void MainMenuLoaded() override {}
    void GameplayStarted() override;
    void LevelStarted(int levelId) override;
    void LevelFailed(int levelID) override;
    void LevelCompleted(int levelID) override;
    void TutorialStepStarted(int) override {}
    void TutorialStepFailed() override {}
    void TutorialStepCompleted() override {}
    void SuggestedRewardedAd(const std::string& rewardedAdName) override;
    void ViewItem(const std::string& type, const std::string& id) override;
    void BuyItem(const std::string& type, const std::string& id) override;
};
