#pragma once
// A stand-in for an ad-mediation SDK that runs on the device itself: a banner strip, interstitials
// and rewarded videos with placements from the resource "Sdk/LocalAds". Nothing is fetched from
// anywhere; the screens it shows (drawn by the interface layer) say plainly that they are test
// advertisements. Events are delivered on the main thread, during the frame after they happen.
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Module.h"

namespace engine {

struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

class LocalAdsSdk : public Module {
public:
    enum class Readiness { Ready, NeverReady, AfterLoadDelay };
    struct Config {
        Readiness readiness = Readiness::Ready;
        float loadDelay = 2.0f;           ///< seconds until a requested ad is ready (AfterLoadDelay)
        float videoSeconds = 5.0f;        ///< length of a rewarded video
        float interstitialAutoClose = 0;  ///< seconds until a shown interstitial closes itself (0: never)
        std::string defaultPlacement = "DefaultRewardedVideo";
        std::vector<AdPlacement> placements;
    };

    LocalAdsSdk();
    /// Reads "Sdk/LocalAds"; without it a single default placement of 100 coins is used.
    static Config LoadConfig();
    void Configure(Config c) { config_ = std::move(c); }
    const Config& GetConfig() const { return config_; }

    /// Starts the SDK; an empty application key is refused (logged) and nothing will be shown.
    void Init(const std::string& appKey);
    bool IsInitialized() const { return initialized_; }

    void LoadBanner();
    void DestroyBanner();
    bool BannerVisible() const { return bannerVisible_; }

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool InterstitialShowing() const { return interstitialShowing_; }
    /// The close button of the interstitial.
    void CloseInterstitial();

    bool IsRewardedVideoAvailable() const;
    /// Empty placement: the default one. Does nothing when no video is available.
    void ShowRewardedVideo(const std::string& placement = {});
    bool RewardedVideoShowing() const { return videoShowing_; }
    float RewardedVideoRemaining() const { return videoRemaining_; }
    const std::string& ShowingPlacement() const { return videoPlacement_; }
    /// Closing early grants nothing.
    void CloseRewardedVideo();

    std::optional<AdPlacement> GetPlacementInfo(const std::string& placement) const;
    void OnApplicationPause(bool paused) { paused_ = paused; }

    Event<const AdPlacement&> onRewarded;
    Event<> onInterstitialClosed;

    // What was asked of it, for tests and the summary of headless runs.
    int interstitialsShown = 0;
    int videosShown = 0;
    std::vector<std::string> shownPlacements;

    void AfterRoutines(float dt) override;

private:
    bool Online() const;
    Config config_;
    bool initialized_ = false;
    bool paused_ = false;
    bool bannerVisible_ = false;
    bool interstitialLoading_ = false;
    float interstitialWait_ = 0;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;
    bool videoLoaded_ = false;
    float videoWait_ = 0;
    bool videoShowing_ = false;
    float videoRemaining_ = 0;
    std::string videoPlacement_;
    std::vector<AdPlacement> pendingRewards_;
    int pendingClosed_ = 0;
};

}  // namespace engine
