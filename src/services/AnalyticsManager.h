#pragma once
// The facade through which the game reports level starts and outcomes, rewarded-video requests
// and shop purchases. Calls are dropped while there is no adapter.
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "services/IAnalyticAdapter.h"

class AnalyticsManager : public Singleton<AnalyticsManager> {
    ENGINE_TYPE(AnalyticsManager);

public:
    /// The adapter is made as soon as the facade exists, so that the play scene's first level
    /// start (reported from the game controller's start-up) is not lost.
    void Awake() override;

    void MainMenuLoaded();
    void GameplayStarted();
    void LevelStarted(int levelId);
    void LevelFailed(int levelID);
    void LevelCompleted(int levelID);
    void TutorialStepStarted(int tutorialStep);
    void TutorialStepFailed();
    void TutorialStepCompleted();
    void SuggestedRewardedAd(const std::string& rewardedAdName);
    void ShopViewItem(const std::string& type, const std::string& id);
    void ShopBuyItem(const std::string& type, const std::string& id);

    void SetAdapter(std::unique_ptr<IAnalyticAdapter> a) { analyticAdapter = std::move(a); }
    IAnalyticAdapter* Adapter() const { return analyticAdapter.get(); }

    bool isDebug = false;

private:
    std::unique_ptr<IAnalyticAdapter> analyticAdapter;
};
