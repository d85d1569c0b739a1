/*
 * Simulates an ad network without one: banners, interstitials and rewarded videos are flags and
 * timers driven by a JSON configuration. Init() opens a session, and until then loading and
 * showing do nothing. AfterRoutines() then advances the session clock, the loads and the running
 * video, and the pacing rules compare their times against that same clock. Closing an interstitial
 * or finishing a video only queues an event; AfterRoutines() delivers the queue, so listeners do
 * not run inside the call that caused it.
 */
#include "engine/sdk/LocalAdsSdk.h"

#include <cmath>
#include <cstdio>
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

// The configuration is read once, here; an invalid one throws LoadError out of the constructor.
LocalAdsSdk::LocalAdsSdk() : config_(LoadConfig()) {}

// Missing keys keep their defaults, while a present key of the wrong type or range throws, so a
// mistake in the file is not silently replaced by a default.
LocalAdsSdk::Config LocalAdsSdk::LoadConfig() {
    Config c;
    auto text = Resources::LoadText("Sdk/LocalAds");
    if (!text) {
        // Without a file there is still one placement to reward, under the default name. A file
        // that exists does not get this one added.
        c.placements.push_back({c.defaultPlacement, "Coins", 100});
        return c;
    }
    auto fail = [](const std::string& why) { throw LoadError("Sdk/LocalAds: " + why); };
    const Json doc = ParseJsonText(*text, "Sdk/LocalAds");
    if (!doc.is_object()) fail("expected a JSON object");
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
    if (auto it = doc.find("interstitialPacing"); it != doc.end()) {
        if (!it->is_object()) fail("\"interstitialPacing\" must be an object");
        const Json& rules = *it;
        // Unknown names are refused, since a misspelt rule would otherwise simply not apply.
        for (const auto& [key, value] : rules.items()) {
            (void)value;
            if (key != "firstAfterSeconds" && key != "skipFirstRequests" && key != "minSecondsBetween" &&
                key != "afterRewardedSeconds" && key != "maxPerHour")
                fail("\"interstitialPacing\" has no rule \"" + key + "\"");
        }
        // Zero, also the value of a missing rule, turns that rule off.
        auto rule = [&](const char* key, float fallback) {
            auto r = rules.find(key);
            if (r == rules.end()) return fallback;
            if (!r->is_number() || !(r->get<double>() >= 0 && r->get<double>() <= 86400))
                fail(std::string("\"interstitialPacing.") + key + "\" must be a number from 0 to 86400");
            return r->get<float>();
        };
        auto count = [&](const char* key) {
            auto r = rules.find(key);
            if (r == rules.end()) return 0;
            // A number written as 2.0 is refused too, because the parser stores it as floating
            // point.
            if (!r->is_number_integer() || r->get<int64_t>() < 0 || r->get<int64_t>() > 1000)
                fail(std::string("\"interstitialPacing.") + key + "\" must be a whole number from 0 to 1000");
            return r->get<int>();
        };
        Pacing& p = c.interstitialPacing;
        p.firstAfterSeconds = rule("firstAfterSeconds", 0);
        p.skipFirstRequests = count("skipFirstRequests");
        p.minSecondsBetween = rule("minSecondsBetween", 0);
        p.afterRewardedSeconds = rule("afterRewardedSeconds", 0);
        p.maxPerHour = count("maxPerHour");
    }
    // The existence check comes first because indexing a const JSON object requires the key to be
    // there. A placement without a reward name or amount gets an empty name and 0.
    if (doc.contains("placements")) {
        if (!doc["placements"].is_array()) fail("\"placements\" must be an array");
        for (const auto& p : doc["placements"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) fail("every placement needs a name");
            int amount = 0;
            if (auto it = p.find("rewardAmount"); it != p.end()) {
                // The range is checked in 64 bits before narrowing to int, so a large amount is
                // reported and not cut down.
                if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int>::max())
                    fail("a placement's \"rewardAmount\" must be a whole number from 0");
                amount = it->get<int>();
            }
            c.placements.push_back({p["name"].get<std::string>(), text_(p, "rewardName", std::string()), amount});
        }
    }
    return c;
}

bool LocalAdsSdk::Online() const { return Application::internetReachability() != NetworkReachability::NotReachable; }

void LocalAdsSdk::Init(const std::string& appKey) {
    if (appKey.empty()) {
        Debug::LogError("ads: refused to start without an application key");
        return;
    }
    initialized_ = true;
    // A new session: the pacing starts over.
    sessionSeconds_ = 0;
    // Negative means no video has ended in this session; 0 would be a valid session time.
    lastVideoEnd_ = -1;
    interstitialRequests = 0;
    interstitialTimes.clear();
    interstitialTimes.reserve(64);
    // Its screens: the banner strip and the full-screen test ads.
    Runtime::Current().Get<LocalAdsOverlay>();
    // Videos load by themselves: at once when ready, after the delay in AfterRoutines(), or not at
    // all. Interstitials wait for LoadInterstitial().
    videoLoaded_ = config_.readiness == Readiness::Ready;
    videoWait_ = config_.loadDelay;
}

void LocalAdsSdk::LoadBanner() {
    if (initialized_) bannerVisible_ = true;
}
void LocalAdsSdk::DestroyBanner() { bannerVisible_ = false; }

// With a load delay, calling again while loading restarts the wait from its full length.
void LocalAdsSdk::LoadInterstitial() {
    if (!initialized_ || config_.readiness == Readiness::NeverReady) return;
    if (config_.readiness == Readiness::Ready) {
        interstitialReady_ = true;
        return;
    }
    interstitialLoading_ = true;
    interstitialWait_ = config_.loadDelay;
}

// Worked out anew on each call, so a loaded ad can stop being ready when the network drops or a
// pacing rule begins to hold.
bool LocalAdsSdk::IsInterstitialReady() const {
    return initialized_ && interstitialReady_ && Online() && InterstitialHold().empty();
}

// Returns the first pacing rule that forbids an interstitial now, with its reason, or an empty
// string when none does. It says nothing about whether an ad is loaded.
std::string LocalAdsSdk::InterstitialHold() const {
    const Pacing& p = config_.interstitialPacing;
    const double now = sessionSeconds_;
    char why[96];
    auto wait = [&](const char* rule, double until) {
        // Rounded up: with 47.6 s left it says 48, and it does not say 0 while the rule still
        // holds.
        std::snprintf(why, sizeof why, "%s (%.0f s to go)", rule, std::ceil(until - now));
        return std::string(why);
    };
    if (now < p.firstAfterSeconds) return wait("the session's first minutes", p.firstAfterSeconds);
    // With skipFirstRequests at 2, the counts 0 and 1 are held back and the third request passes.
    // Requests held back by other rules count as well.
    if (interstitialRequests < p.skipFirstRequests) {
        std::snprintf(why, sizeof why, "the session's first requests (%d of %d)", interstitialRequests + 1,
                      p.skipFirstRequests);
        return why;
    }
    // Measured from when the last interstitial appeared, not from when it was closed.
    if (!interstitialTimes.empty() && now < interstitialTimes.back() + p.minSecondsBetween)
        return wait("the least time between two", interstitialTimes.back() + p.minSecondsBetween);
    if (lastVideoEnd_ >= 0 && now < lastVideoEnd_ + p.afterRewardedSeconds)
        return wait("a rewarded video just ended", lastVideoEnd_ + p.afterRewardedSeconds);
    if (p.maxPerHour > 0 && static_cast<int>(interstitialTimes.size()) >= p.maxPerHour) {
        // The oldest of the last maxPerHour showings decides. With a cap of 3 and showings at 100,
        // 900, 2000 and 3800 s, index 4 - 3 = 1 picks 900, so the next may come at 4500 s. The
        // size check above keeps the subtraction from going below zero.
        const double hourOpens = interstitialTimes[interstitialTimes.size() - static_cast<size_t>(p.maxPerHour)] + 3600;
        if (now < hourOpens) return wait("the cap for the hour", hourOpens);
    }
    return {};
}

void LocalAdsSdk::ShowInterstitial() {
    if (!initialized_ || interstitialShowing_ || videoShowing_) return;
    const bool ready = IsInterstitialReady();
    // Both answers are taken before the request is counted, because the count itself feeds the
    // skip rule.
    const std::string hold = ready ? std::string() : InterstitialHold();
    ++interstitialRequests;
    if (!ready) {
        // An empty reason here means no ad is loaded or there is no network, and the request ends
        // quietly.
        if (!hold.empty()) Debug::Log("ads: interstitial held back: " + hold);
        return;
    }
    // One load serves one showing; the next needs another LoadInterstitial().
    interstitialReady_ = false;
    interstitialShowing_ = true;
    ++interstitialsShown;
    interstitialTimes.push_back(sessionSeconds_);
    char line[80];
    std::snprintf(line, sizeof line, "ads: showing a test interstitial at %.0f s", sessionSeconds_);
    Debug::Log(line);
}

void LocalAdsSdk::CloseInterstitial() {
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    // Queued for AfterRoutines(), so the listeners do not run inside the close button's own
    // callback.
    ++pendingClosed_;
    Debug::Log("ads: test interstitial closed");
}

bool LocalAdsSdk::IsRewardedVideoAvailable() const {
    return initialized_ && videoLoaded_ && !videoShowing_ && Online();
}

// The pacing rules do not apply to videos. An empty placement plays as the default one, while
// shownPlacements records the name as it was passed.
void LocalAdsSdk::ShowRewardedVideo(const std::string& placement) {
    if (!IsRewardedVideoAvailable() || interstitialShowing_) return;
    videoShowing_ = true;
    videoLoaded_ = false;
    videoRemaining_ = config_.videoSeconds;
    videoPlacement_ = placement.empty() ? config_.defaultPlacement : placement;
    shownPlacements.push_back(placement);
    ++videosShown;
}

void LocalAdsSdk::CloseRewardedVideo() {
    if (!videoShowing_) return;
    // No reward is queued on this path; only a video that runs out in AfterRoutines() earns one.
    VideoEnded();
}

// Watched to the end or closed early, the next one loads, and the pacing counts from here.
void LocalAdsSdk::VideoEnded() {
    videoShowing_ = false;
    videoRemaining_ = 0;
    videoWait_ = config_.loadDelay;
    if (config_.readiness == Readiness::Ready) videoLoaded_ = true;
    // With afterRewardedSeconds at 60, a video ending at 200 s holds interstitials back until 260
    // s.
    lastVideoEnd_ = sessionSeconds_;
}

// If two placements share a name, the first in the list wins.
std::optional<AdPlacement> LocalAdsSdk::GetPlacementInfo(const std::string& placement) const {
    for (const auto& p : config_.placements)
        if (p.name == placement) return p;
    return std::nullopt;
}

void LocalAdsSdk::AfterRoutines(float) {
    if (!initialized_) return;
    const float dt = Runtime::Current().UnscaledDeltaTime();
    // A pause freezes the session clock, the loads and the video, but events already queued are
    // still delivered below.
    if (!paused_) {
        sessionSeconds_ += dt;
        // The wait is reduced inside the condition, so it runs down only while a load is under
        // way.
        if (interstitialLoading_ && (interstitialWait_ -= dt) <= 0) {
            interstitialLoading_ = false;
            interstitialReady_ = true;
        }
        if (!videoLoaded_ && !videoShowing_ && config_.readiness == Readiness::AfterLoadDelay && (videoWait_ -= dt) <= 0)
            videoLoaded_ = true;
        if (videoShowing_ && (videoRemaining_ -= dt) <= 0) {
            // Watched to the end: the reward is granted.
            VideoEnded();
            // An unlisted placement still produces a reward event, carrying its name and an amount
            // of 0.
            auto info = GetPlacementInfo(videoPlacement_);
            pendingRewards_.push_back(info ? *info : AdPlacement{videoPlacement_, "", 0});
        }
    }
    // Hand the events to the game between frames of its own logic, on this thread.
    while (pendingClosed_ > 0) {
        // Taken off before the call, so a listener that closes another interstitial adds to the
        // count and is served by this same loop.
        --pendingClosed_;
        onInterstitialClosed.Invoke();
    }
    if (!pendingRewards_.empty()) {
        std::vector<AdPlacement> rewards;
        // The queue is emptied before the first listener runs, so a reward cannot be handed out
        // again next frame, even if a listener throws.
        rewards.swap(pendingRewards_);
        for (const auto& r : rewards) onRewarded.Invoke(r);
    }
}

}  // namespace engine
