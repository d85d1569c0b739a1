#pragma once
// What the ads facade needs of an ad provider.
#include <functional>
#include <string>

/// Called when a rewarded video grants its reward: the reward's name and amount.
using RewardCallback = std::function<void(const std::string& type, int amount)>;

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;
    virtual void Init(const std::string& appID) = 0;
    virtual void RegisterEvent() = 0;
    virtual void ShowBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    /// An empty placement stands for the provider's default rewarded placement.
    virtual void ShowRewardAds(const std::string& placementID, RewardCallback onReward) = 0;
    virtual int GetRewardAdsAmount(const std::string& placementID) = 0;
    virtual bool IsRewardAdsReady(const std::string& placementID) = 0;
    virtual void Pause(bool isPaused) = 0;
    /// The back key while a full-screen advertisement shows: true when one showed and took it
    /// (an interstitial closes as its close button would; a video plays on).
    virtual bool HandleBack() { return false; }
};
