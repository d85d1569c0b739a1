#pragma once
// The facade through which the game asks for advertisements: the banner, interstitials after won
// levels and rewarded videos (free coins, skipping a lost level, another gift box deal). Every
// rewarded-video request is reported to analytics.
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "services/IAdsAdapter.h"

class AdsSettings;

class AdsManager : public Singleton<AdsManager> {
    ENGINE_TYPE(AdsManager);

public:
    static inline const std::string coinRewardPlacement = "DefaultRewardedVideo";
    static inline const std::string skipLevelPlacement = "Skip_Level_Reward";
    static inline const std::string moreChestPlacement = "More_Gift_Reward";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void ShowBanner();
    void DestroyBanner();
    void ShowInterstitial();
    void ShowCoinRewardAds(RewardCallback onReward);
    bool CoinRewardReady();
    int GetCoinRewardAmount();
    void ShowSkipRewardAds(RewardCallback onReward);
    void ShowMoreGiftRewardAds(RewardCallback onReward);
    /// Offers the back key to a full-screen advertisement; true when one took it.
    bool HandleBack();

    /// The adapter in use; tests and ad-free builds may replace it.
    void SetAdapter(std::unique_ptr<IAdsAdapter> adapter) { adAdapter = std::move(adapter); }
    IAdsAdapter* Adapter() const { return adAdapter.get(); }

    /// The build's settings (resource "AdsSettings" when the scene names none).
    const AdsSettings* settings = nullptr;

private:
    std::unique_ptr<IAdsAdapter> adAdapter;
};
