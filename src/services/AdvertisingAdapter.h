/*
 * Both queries give fixed answers, an amount of 0 and not ready. A reward callback handed in is
 * discarded uncalled, and HandleBack keeps the interface's default of false.
 */
#pragma once
// The adapter for builds without advertisements: every call does nothing.
#include "services/IAdsAdapter.h"

class AdvertisingAdapter : public IAdsAdapter {
public:
    void Init(const std::string&) override {}
    void RegisterEvent() override {}
    void ShowBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void ShowRewardAds(const std::string&, RewardCallback) override {}
    int GetRewardAdsAmount(const std::string&) override { return 0; }
    bool IsRewardAdsReady(const std::string&) override { return false; }
    void Pause(bool) override {}
};
