#pragma once
// The adapter over the ad-mediation SDK (the engine's local SDK on this platform).
#include "engine/sdk/LocalAdsSdk.h"
#include "services/IAdsAdapter.h"

class IronSourceAds : public IAdsAdapter {
public:
    IronSourceAds();
    ~IronSourceAds() override;

    void Init(const std::string& appID) override;
    void RegisterEvent() override;
    void ShowBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardAds(const std::string& placementID, RewardCallback onReward) override;
    int GetRewardAdsAmount(const std::string& placementID) override;
    bool IsRewardAdsReady(const std::string& placementID) override;
    void Pause(bool isPaused) override;
    bool HandleBack() override;

    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
    void InterstitialAdClosedEvent();

    /// The callback of the last rewarded video started; replaced by each start, never cleared.
    RewardCallback onRewardComplete;

private:
    engine::LocalAdsSdk& sdk_;
    bool registered_ = false;
};
