/*
 * Simulates ads with flags and countdowns. The load, show and close calls only change flags;
 * AfterRoutines runs the waits down, ends a video that has played out and then invokes the events.
 * Closings and rewards wait in pendingClosed_ and pendingRewards_ until that turn, so no listener
 * runs inside a show or close call. Init() must accept a key before any ad can become ready or be
 * shown.
 */
#include "engine/sdk/LocalAdsSdk.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeRegistry.h"
#include "engine/sdk/LocalAdsOverlay.h"

namespace engine {

LocalAdsSdk::LocalAdsSdk() : config_(LoadConfig()) {}

// Without the resource the defaults apply, including the one default placement. A resource that
// exists but is malformed throws LoadError instead of falling back, and one without "placements"
// leaves the list empty.
LocalAdsSdk::Config LocalAdsSdk::LoadConfig() {
    Config c;
    auto text = Resources::LoadText("Sdk/LocalAds");
    if (!text) {
        c.placements.push_back({c.defaultPlacement, "Coins", 100});
        return c;
    }
    // It always throws, so the code after each check can rely on the type just tested.
    auto fail = [](const std::string& why) { throw LoadError("Sdk/LocalAds: " + why); };
    const Json doc = ParseJsonText(*text, "Sdk/LocalAds");
    if (!doc.is_object()) fail("expected a JSON object");
    // Takes the object to read from, as it serves both the document and the single placements.
    auto text_ = [&](const Json& in, const char* key, std::string fallback) {
        auto it = in.find(key);
        if (it == in.end()) return fallback;
        if (!it->is_string()) fail(std::string("\"") + key + "\" must be a string");
        return it->get<std::string>();
    };
    // Seconds: from nothing to a day.
    auto seconds = [&](const char* key, float fallback) {
        auto it = doc.find(key);
        if (it == doc.end()) return fallback;
        if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= 86400))
            fail(std::string("\"") + key + "\" must be a number of seconds from 0 to 86400");
        return it->get<float>();
    };
    const std::string readiness = text_(doc, "readiness", "ready");
    if (readiness == "ready") c.readiness = Readiness::Ready;
    else if (readiness == "never") c.readiness = Readiness::NeverReady;
    else if (readiness == "afterLoadDelay") c.readiness = Readiness::AfterLoadDelay;
    else fail("\"readiness\" is one of ready, never, afterLoadDelay");
    c.loadDelay = seconds("loadDelay", c.loadDelay);
    c.videoSeconds = seconds("videoSeconds", c.videoSeconds);
    c.interstitialAutoClose = seconds("interstitialAutoClose", c.interstitialAutoClose);
    c.defaultPlacement = text_(doc, "defaultPlacement", c.defaultPlacement);
    if (doc.contains("placements")) {
        if (!doc["placements"].is_array()) fail("\"placements\" must be an array");
        for (const auto& p : doc["placements"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) fail("every placement needs a name");
            int amount = 0;
            if (auto it = p.find("rewardAmount"); it != p.end()) {
                // The range is tested on the 64-bit value before it is read as int, so 3000000000
                // is refused instead of being cut to some other amount.
                if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int>::max())
                    fail("a placement's \"rewardAmount\" must be a whole number from 0");
                amount = it->get<int>();
            }
            c.placements.push_back({p["name"].get<std::string>(), text_(p, "rewardName", std::string()), amount});
        }
    }
    return c;
}

// Asked anew at each query: a loaded ad is unavailable while the device is offline and available
// again afterwards, without another load.
bool LocalAdsSdk::Online() const { return Application::internetReachability() != NetworkReachability::NotReachable; }

void LocalAdsSdk::Init(const std::string& appKey) {
    if (appKey.empty()) {
        Debug::LogError("ads: refused to start without an application key");
        return;
    }
    initialized_ = true;
    // Its screens: the banner strip and the full-screen test ads.
    Runtime::Current().Get<LocalAdsOverlay>();
    // Only Ready has a video at once. AfterLoadDelay gets it when AfterRoutines has run videoWait_
    // down, and NeverReady matches neither, so its video never loads.
    videoLoaded_ = config_.readiness == Readiness::Ready;
    videoWait_ = config_.loadDelay;
}

// The banner has no loading stage and ignores the readiness setting.
void LocalAdsSdk::LoadBanner() {
    if (initialized_) bannerVisible_ = true;
}
void LocalAdsSdk::DestroyBanner() { bannerVisible_ = false; }

void LocalAdsSdk::LoadInterstitial() {
    if (!initialized_ || config_.readiness == Readiness::NeverReady) return;
    if (config_.readiness == Readiness::Ready) {
        interstitialReady_ = true;
        return;
    }
    // A second call during the wait starts it again: with a delay of 2 s, calling once more after
    // 1.5 s makes the ad ready after 3.5 s in all.
    interstitialLoading_ = true;
    interstitialWait_ = config_.loadDelay;
}

bool LocalAdsSdk::IsInterstitialReady() const { return initialized_ && interstitialReady_ && Online(); }

void LocalAdsSdk::ShowInterstitial() {
    // Only one full-screen ad shows at a time; a refused call leaves the loaded ad ready for a
    // later one.
    if (!IsInterstitialReady() || interstitialShowing_ || videoShowing_) return;
    // Showing uses the ad up, so the next one needs another LoadInterstitial().
    interstitialReady_ = false;
    interstitialShowing_ = true;
    ++interstitialsShown;
    Debug::Log("ads: showing a test interstitial");
}

void LocalAdsSdk::CloseInterstitial() {
    // The button and the auto-close timer may both ask; the second call finds the flag cleared, so
    // one showing gives one closed event.
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    ++pendingClosed_;
    Debug::Log("ads: test interstitial closed");
}

bool LocalAdsSdk::IsRewardedVideoAvailable() const {
    return initialized_ && videoLoaded_ && !videoShowing_ && Online();
}

void LocalAdsSdk::ShowRewardedVideo(const std::string& placement) {
    if (!IsRewardedVideoAvailable() || interstitialShowing_) return;
    videoShowing_ = true;
    videoLoaded_ = false;
    videoRemaining_ = config_.videoSeconds;
    // The playing video keeps the resolved name for its reward, while shownPlacements records the
    // argument as given, empty included.
    videoPlacement_ = placement.empty() ? config_.defaultPlacement : placement;
    shownPlacements.push_back(placement);
    ++videosShown;
}

void LocalAdsSdk::CloseRewardedVideo() {
    // A video that has played out has already cleared this flag, so a late close does not touch
    // its queued reward. An early close queues none and only starts the next load.
    if (!videoShowing_) return;
    videoShowing_ = false;
    videoWait_ = config_.loadDelay;
    if (config_.readiness == Readiness::Ready) videoLoaded_ = true;
}

// Names must match exactly; of two placements with the same name the first counts.
std::optional<AdPlacement> LocalAdsSdk::GetPlacementInfo(const std::string& placement) const {
    for (const auto& p : config_.placements)
        if (p.name == placement) return p;
    return std::nullopt;
}

void LocalAdsSdk::AfterRoutines(float) {
    if (!initialized_) return;
    // Unscaled, so ads go on loading and playing while the game's time scale is 0.
    const float dt = Runtime::Current().UnscaledDeltaTime();
    // A pause stops the waits and the video, but events already queued are still delivered below.
    if (!paused_) {
        // The wait shrinks only while a load is pending, because the subtraction sits behind the
        // flag. A 2 s delay with frames of 0.5 s ends on the fourth frame.
        if (interstitialLoading_ && (interstitialWait_ -= dt) <= 0) {
            interstitialLoading_ = false;
            interstitialReady_ = true;
        }
        if (!videoLoaded_ && !videoShowing_ && config_.readiness == Readiness::AfterLoadDelay && (videoWait_ -= dt) <= 0)
            videoLoaded_ = true;
        if (videoShowing_ && (videoRemaining_ -= dt) <= 0) {
            // Watched to the end: the reward is granted.
            videoShowing_ = false;
            videoRemaining_ = 0;
            auto info = GetPlacementInfo(videoPlacement_);
            // A placement missing from the configuration still yields an event, with its name and
            // an amount of 0.
            pendingRewards_.push_back(info ? *info : AdPlacement{videoPlacement_, "", 0});
            videoWait_ = config_.loadDelay;
            if (config_.readiness == Readiness::Ready) videoLoaded_ = true;
        }
    }
    // Hand the events to the game between frames of its own logic, on this thread.
    while (pendingClosed_ > 0) {
        // Counted down before the call, so an interstitial closed by a listener adds to the count
        // and is reported by this same loop.
        --pendingClosed_;
        onInterstitialClosed.Invoke();
    }
    if (!pendingRewards_.empty()) {
        std::vector<AdPlacement> rewards;
        // The queue is emptied before any listener runs, so a reward cannot be delivered a second
        // time on the next turn.
        rewards.swap(pendingRewards_);
        for (const auto& r : rewards) onRewarded.Invoke(r);
    }
}

}  // namespace engine
