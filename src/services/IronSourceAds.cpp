#include "services/IronSourceAds.h"

#include "engine/Runtime.h"

IronSourceAds::IronSourceAds() : sdk_(engine::Runtime::Current().Get<engine::LocalAdsSdk>()) {}

IronSourceAds::~IronSourceAds() {
    if (!registered_) return;
    // The SDK reference came from the runtime, so the listeners are removed only while a runtime
    // still exists.
    if (engine::Runtime::TryCurrent()) {
        sdk_.onRewarded.RemoveListener(this, &IronSourceAds::RewardedVideoAdRewardedEvent);
        sdk_.onInterstitialClosed.RemoveListener(this, &IronSourceAds::InterstitialAdClosedEvent);
    }
}

void IronSourceAds::Init(const std::string& appID) {
    // The SDK is initialised before anything is loaded from it.
    sdk_.Init(appID);
    ShowBanner();
    LoadInterstitial();
}

void IronSourceAds::RegisterEvent() {
    // Subscribing twice would grant every reward twice, so a second enable changes nothing.
    if (registered_) return;
    registered_ = true;
    sdk_.onRewarded.AddListener(this, &IronSourceAds::RewardedVideoAdRewardedEvent);
    sdk_.onInterstitialClosed.AddListener(this, &IronSourceAds::InterstitialAdClosedEvent);
}

void IronSourceAds::ShowBanner() { sdk_.LoadBanner(); }
void IronSourceAds::DestroyBanner() { sdk_.DestroyBanner(); }
void IronSourceAds::LoadInterstitial() { sdk_.LoadInterstitial(); }

// The SDK shows one only when it reports one ready (loaded, online, no pacing rule holding it
// back), and otherwise nothing; it hears the request either way, since its rules count them.
void IronSourceAds::ShowInterstitial() { sdk_.ShowInterstitial(); }

void IronSourceAds::ShowRewardAds(const std::string& placementID, RewardCallback onReward) {
    if (!sdk_.IsRewardedVideoAvailable()) return;  // the callback is dropped: it will never be called
    // Stored before the video starts, so the callback is in place even if the reward event comes
    // during the call.
    onRewardComplete = std::move(onReward);
    sdk_.ShowRewardedVideo(placementID);
}

int IronSourceAds::GetRewardAdsAmount(const std::string& placementID) {
    auto info = sdk_.GetPlacementInfo(placementID);
    // A placement the SDK does not know yields 0.
    return info ? info->rewardAmount : 0;
}

// Availability is asked for rewarded videos as a whole; the placement is ignored.
bool IronSourceAds::IsRewardAdsReady(const std::string&) { return sdk_.IsRewardedVideoAvailable(); }

void IronSourceAds::Pause(bool isPaused) { sdk_.OnApplicationPause(isPaused); }

void IronSourceAds::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
    if (onRewardComplete) onRewardComplete(placement.rewardName, placement.rewardAmount);
}

void IronSourceAds::InterstitialAdClosedEvent() { LoadInterstitial(); }

bool IronSourceAds::HandleBack() {
    if (sdk_.InterstitialShowing()) {
        sdk_.CloseInterstitial();
        return true;
    }
    // A running video claims the key without being closed.
    return sdk_.RewardedVideoShowing();
}
