/*
 * Apart from the destructor every call is pure virtual, so an implementation must define each one,
 * with an empty body where it has nothing to report.
 */
#pragma once
// What the analytics facade needs of an analytics service.
#include <string>

class IAnalyticAdapter {
public:
    // Virtual because AnalyticsManager deletes its adapter through a pointer to this type.
    virtual ~IAnalyticAdapter() = default;
    virtual void MainMenuLoaded() = 0;
    virtual void GameplayStarted() = 0;
    virtual void LevelStarted(int levelId) = 0;
    virtual void LevelFailed(int levelID) = 0;
    virtual void LevelCompleted(int levelID) = 0;
    virtual void TutorialStepStarted(int tutorialStep) = 0;
    virtual void TutorialStepFailed() = 0;
    virtual void TutorialStepCompleted() = 0;
    virtual void SuggestedRewardedAd(const std::string& rewardedAdName) = 0;
    virtual void ViewItem(const std::string& type, const std::string& id) = 0;
    virtual void BuyItem(const std::string& type, const std::string& id) = 0;
};
