/*
 * Creates the ad adapter and passes the game's requests on to it. The start-up order matters:
 * Awake makes the adapter, OnEnable subscribes it to the SDK's events, and Start initialises it
 * with the key, so the listeners are in place before anything loads. The show and query calls use
 * the adapter unchecked and therefore need Awake to have run.
 */
#include "services/AdsManager.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "services/AdsSettings.h"
#include "services/AnalyticsManager.h"
#include "services/IronSourceAds.h"

ENGINE_REGISTER_ASSET(AdsSettings, "AdsSettings") { type.Field("applicationKey", &AdsSettings::applicationKey); }

ENGINE_REGISTER_COMPONENT(AdsManager, "AdsManager") {
    type.Field("settings", &AdsManager::settings)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("DestroyBanner", &AdsManager::DestroyBanner)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial);
}

namespace {
// The report is dropped when no analytics facade exists.
void Report(const std::string& name) {
    if (auto* analytics = AnalyticsManager::Instance()) analytics->SuggestedRewardedAd(name);
}
}  // namespace

// This replaces an adapter set earlier, so a substitute must be passed to SetAdapter after Awake.
void AdsManager::Awake() { adAdapter = std::make_unique<IronSourceAds>(); }

void AdsManager::OnEnable() {
    if (adAdapter) adAdapter->RegisterEvent();
}

void AdsManager::Start() {
    if (!settings) settings = engine::Resources::Load<AdsSettings>("AdsSettings");
    std::string key = settings ? settings->applicationKey : std::string();
    // An empty key is only logged; Init still runs with it.
    if (key.empty()) engine::Debug::LogError("ads: no application key in the \"AdsSettings\" resource");
    if (adAdapter) adAdapter->Init(key);
}

void AdsManager::OnApplicationPause(bool paused) {
    if (adAdapter) adAdapter->Pause(paused);
}

void AdsManager::ShowBanner() { adAdapter->ShowBanner(); }
void AdsManager::DestroyBanner() { adAdapter->DestroyBanner(); }
void AdsManager::ShowInterstitial() { adAdapter->ShowInterstitial(); }

void AdsManager::ShowCoinRewardAds(RewardCallback onReward) {
    // The empty placement selects the provider's default one, while the amount is looked up under
    // coinRewardPlacement. The report follows whether or not a video started, so it counts
    // requests rather than granted rewards.
    adAdapter->ShowRewardAds({}, std::move(onReward));
    Report("reward_coin");
}

bool AdsManager::CoinRewardReady() { return adAdapter->IsRewardAdsReady({}); }
int AdsManager::GetCoinRewardAmount() { return adAdapter->GetRewardAdsAmount(coinRewardPlacement); }

void AdsManager::ShowSkipRewardAds(RewardCallback onReward) {
    adAdapter->ShowRewardAds(skipLevelPlacement, std::move(onReward));
    Report(skipLevelPlacement);
}

void AdsManager::ShowMoreGiftRewardAds(RewardCallback onReward) {
    adAdapter->ShowRewardAds(moreChestPlacement, std::move(onReward));
    Report(moreChestPlacement);
}

// Without an adapter the key is left to the caller.
bool AdsManager::HandleBack() { return adAdapter && adAdapter->HandleBack(); }
