#pragma once
// A stand-in for an ad-mediation SDK that runs on the device itself: a banner strip, interstitials
// and rewarded videos with placements from the resource "Sdk/LocalAds". Nothing is fetched from
// anywhere; the screens it shows (drawn by the interface layer) say plainly that they are test
// advertisements. Events are delivered on the main thread, during the frame after they happen.
//
// Interstitials are capped and paced as a mediation dashboard sets them: none in a session's
// first seconds or for its first requests (the game asks after each level won), a least time
// between two, none soon after a rewarded video, at most so many an hour. The rules run on the
// game's own clock (unscaled frame time, stopped while the app is paused), so a headless run obeys
// them as a player's does; while one holds an interstitial back the SDK reports it not ready.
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
    /// The interstitial rules ("interstitialPacing" in "Sdk/LocalAds"); zeros leave a rule off.
    struct Pacing {
        float firstAfterSeconds = 0;     ///< none in the session's first seconds
        int skipFirstRequests = 0;       ///< the session's first requests pass with nothing shown
        float minSecondsBetween = 0;     ///< from one interstitial shown to the next
        float afterRewardedSeconds = 0;  ///< none this soon after a rewarded video ended
        int maxPerHour = 0;              ///< at most this many in any hour of the session (0: no cap)
    };
    struct Config {
        Readiness readiness = Readiness::Ready;
        float loadDelay = 2.0f;           ///< seconds until a requested ad is ready (AfterLoadDelay)
        float videoSeconds = 5.0f;        ///< length of a rewarded video
        float interstitialAutoClose = 0;  ///< seconds until a shown interstitial closes itself (0: never)
        std::string defaultPlacement = "DefaultRewardedVideo";
        std::vector<AdPlacement> placements;
        Pacing interstitialPacing;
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
    /// Loaded, online, and no pacing rule holds it back.
    bool IsInterstitialReady() const;
    /// The pacing rule that holds an interstitial back now, said for a log line; empty when none.
    std::string InterstitialHold() const;
    /// A request to show one: shown when ready, otherwise passed over (logged with the rule
    /// that held it back). Every request of the session counts for `skipFirstRequests`.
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

    /// Seconds of the session so far, on the game's clock.
    double SessionSeconds() const { return sessionSeconds_; }

    // What was asked of it, for tests and the summary of headless runs.
    int interstitialsShown = 0;
    int interstitialRequests = 0;
    std::vector<double> interstitialTimes;  ///< session seconds of each interstitial shown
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
    double sessionSeconds_ = 0;
    double lastVideoEnd_ = -1;  ///< session seconds when the last rewarded video ended (-1: none yet)
    void VideoEnded();
    int pendingClosed_ = 0;
};

}  // namespace engine
