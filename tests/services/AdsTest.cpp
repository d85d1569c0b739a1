/*
 * Drives AdsManager against the local ads SDK and checks what comes back: rewards through
 * callbacks, interstitials and the banner through the SDK's counters and flags, and impressions
 * through the recorded analytics events. The fixture configures the SDK before the manager's first
 * frame, because that frame starts it. A test then makes a request, lets game time run so that a
 * video or a load can end, and reads the result. Later tests change the SDK's configuration in
 * mid-session to reach the cases of slow loading, no video, and pacing.
 */
#include "engine/Application.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "services/AdsManager.h"
#include "services/AdvertisingAdapter.h"
#include "services/AnalyticsManager.h"
#include "services/IronSourceAds.h"
#include "support/EngineTest.h"

using engine::LocalAdsSdk;
using engine::LocalAnalyticsSdk;
using testing_support::EngineTest;

namespace {

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Managers and recorded events are reset before the components are created, so nothing
        // from an earlier test is counted in this one.
        AdsManager::ResetForTests();
        AnalyticsManager::ResetForTests();
        LocalAnalyticsSdk::ClearEvents();
        LocalAdsSdk::Config c;
        c.readiness = LocalAdsSdk::Readiness::Ready;
        // A video lasts one second, so the RunFor(1.5f) calls in the tests play it to its end.
        c.videoSeconds = 1.0f;
        c.placements = {{"DefaultRewardedVideo", "Coins", 250}, {"Skip_Level_Reward", "Skip", 1}};
        // Has to come before the Step below: the manager's start already preloads with whatever
        // configuration is set by then.
        rt->Get<LocalAdsSdk>().Configure(c);
        auto* go = engine::GameObject::Create("Services");
        go->AddComponent<AnalyticsManager>();
        ads = go->AddComponent<AdsManager>();
        Step();  // Start: the SDK starts, shows the banner and preloads an interstitial
    }
    LocalAdsSdk& Sdk() { return rt->Get<LocalAdsSdk>(); }
    // The ad unit names of the impressions, in the order sent. An impression without a parameter,
    // or whose first one is not a string, throws and so fails the test.
    std::vector<std::string> ImpressionNames() {
        std::vector<std::string> names;
        for (const auto& e : LocalAnalyticsSdk::Events())
            if (e.name == LocalAnalyticsSdk::EventAdImpression) names.push_back(std::get<std::string>(e.parameters.at(0).value));
        return names;
    }
    AdsManager* ads = nullptr;
};

}  // namespace

TEST_F(AdsTest, StartsTheSdkWithTheBuildKeyShowingTheBanner) {
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_TRUE(Sdk().BannerVisible());
    EXPECT_TRUE(Sdk().IsInterstitialReady());
}

TEST_F(AdsTest, SkipWithoutAVideoReportsOnceAndDoesNothingElse) {
    LocalAdsSdk::Config c = Sdk().GetConfig();
    c.readiness = LocalAdsSdk::Readiness::NeverReady;
    Sdk().Configure(c);
    // Ends any rewarded video that is open before the SDK is started again.
    Sdk().CloseRewardedVideo();
    // A fresh start in "never ready" mode.
    rt->Get<LocalAdsSdk>().Init("key");
    bool called = false;
    ads->ShowSkipRewardAds([&](const std::string&, int) { called = true; });
    // Three times a video's length, so a callback that came late would still be caught.
    RunFor(3.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(Sdk().videosShown, 0);
    // The impression is sent for the request itself, although no video was shown.
    EXPECT_EQ(ImpressionNames(), (std::vector<std::string>{"Skip_Level_Reward"}));
}

TEST_F(AdsTest, EachCoinRewardGrantsItsAmountThroughTheLatestCallback) {
    int coins = 0, firstCalls = 0;
    ads->ShowCoinRewardAds([&](const std::string&, int amount) {
        ++firstCalls;
        coins += amount;
    });
    EXPECT_EQ(Sdk().shownPlacements.back(), "");  // the SDK's default placement
    RunFor(1.5f);
    EXPECT_EQ(coins, 250);
    ASSERT_TRUE(ads->CoinRewardReady());
    // The second request brings its own callback. Were the first one still registered, the second
    // video would pay twice, giving 750 coins and two first calls instead of 500 and one.
    ads->ShowCoinRewardAds([&](const std::string&, int amount) { coins += amount; });
    RunFor(1.5f);
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(ads->GetCoinRewardAmount(), 250);  // the amount of "DefaultRewardedVideo"
    EXPECT_EQ(ImpressionNames(), (std::vector<std::string>{"reward_coin", "reward_coin"}));
}

TEST_F(AdsTest, ClosingAVideoEarlyGrantsNothing) {
    bool called = false;
    ads->ShowCoinRewardAds([&](const std::string&, int) { called = true; });
    // Ten frames are well short of the video's one second, so it is closed while still playing.
    Step(10);
    Sdk().CloseRewardedVideo();
    // Outlasts what was left of the video, so a reward still tied to its planned end would show
    // up.
    RunFor(2.0f);
    EXPECT_FALSE(called);
}

TEST_F(AdsTest, AClosedInterstitialIsFollowedByANewPreload) {
    LocalAdsSdk::Config c = Sdk().GetConfig();
    c.readiness = LocalAdsSdk::Readiness::AfterLoadDelay;
    c.loadDelay = 0.5f;
    // The interstitial preloaded in SetUp is still there, so the first show succeeds; the delay
    // applies to the load that follows the close.
    Sdk().Configure(c);
    ads->ShowInterstitial();
    EXPECT_TRUE(Sdk().InterstitialShowing());
    ads->ShowInterstitial();  // one at a time
    EXPECT_EQ(Sdk().interstitialsShown, 1);
    Sdk().CloseInterstitial();
    Step();
    EXPECT_FALSE(Sdk().IsInterstitialReady());  // loading again
    // Just longer than the 0.5 s load.
    RunFor(0.6f);
    EXPECT_TRUE(Sdk().IsInterstitialReady());
}

TEST_F(AdsTest, NothingIsReadyWhileOffline) {
    auto* rec = engine::Application::recorder();
    rec->reachability = engine::NetworkReachability::NotReachable;
    // The SDK still holds a loaded video; it is the missing network that makes the manager answer
    // no. That is why the answer turns to yes below without a new load or a frame in between.
    EXPECT_FALSE(ads->CoinRewardReady());
    ads->ShowInterstitial();
    EXPECT_EQ(Sdk().interstitialsShown, 0);
    rec->reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_TRUE(ads->CoinRewardReady());
}

TEST_F(AdsTest, TheDoNothingAdapterShowsNothing) {
    ads->SetAdapter(std::make_unique<AdvertisingAdapter>());
    // SetUp has already shown the banner through the first adapter. It is taken down here so that
    // the last check can tell whether ShowBanner brought it back.
    Sdk().DestroyBanner();
    bool called = false;
    ads->ShowCoinRewardAds([&](const std::string&, int) { called = true; });
    ads->ShowInterstitial();
    ads->ShowBanner();
    RunFor(2.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads->CoinRewardReady());
    EXPECT_EQ(ads->GetCoinRewardAmount(), 0);
    EXPECT_EQ(Sdk().interstitialsShown, 0);
    EXPECT_FALSE(Sdk().BannerVisible());
}

TEST_F(AdsTest, EnablingAgainDoesNotDoubleTheReward) {
    // Switching off and on again runs the manager's enable step a second time. A handler
    // registered twice would answer one video with two calls.
    ads->SetEnabled(false);
    ads->SetEnabled(true);
    int calls = 0;
    ads->ShowCoinRewardAds([&](const std::string&, int) { ++calls; });
    RunFor(1.5f);
    EXPECT_EQ(calls, 1);
}

// A session scripted on the game's clock: the game asks for an interstitial after each win, a
// rewarded video is watched once; the SDK's rules decide which requests show one, and while a
// rule holds it back the SDK says it is not ready.
TEST_F(AdsTest, PacingRulesDecideWhichRequestsOfASessionShowAnInterstitial) {
    LocalAdsSdk::Config c = Sdk().GetConfig();
    // In the order used by the script: nothing before 120 s, the first 3 requests skipped, 75 s
    // between two, 30 s after a rewarded video, 3 an hour.
    c.interstitialPacing = {120, 3, 75, 30, 3};
    Sdk().Configure(c);
    Sdk().Init("key");  // a new session
    struct Request {
        double at;
        bool shown;
        const char* rule;  // what holds it back
    };
    // Request 3 at 125 s is past the first minutes but among the skipped three; 130 is the fourth
    // and shows. 170 is 40 s later, too soon, and 210 is 80 s later. 290 falls before 296, 300
    // does not, and by 400 three have been shown.
    const Request script[] = {
        {30, false, "first minutes"},  {100, false, "first minutes"}, {125, false, "first requests"},
        {130, true, ""},               {170, false, "least time"},    {210, true, ""},
        {290, false, "rewarded video"}, {300, true, ""},              {400, false, "cap for the hour"},
    };
    bool watched = false;
    for (const Request& r : script) {
        SCOPED_TRACE(testing::Message() << "request at " << r.at << " s");
        // Runs once, ahead of the request at 290, the first one past 265.
        if (!watched && r.at > 265) {
            RunFor(static_cast<float>(265 - Sdk().SessionSeconds()), 0.25f);
            ads->ShowCoinRewardAds([](const std::string&, int) {});
            RunFor(1.5f);  // watched to its end at about 266 s: none before 296 s
            watched = true;
        }
        // The script's times count from the session's start, so the clock is advanced by the
        // difference. Steps of 0.25 s can overshoot slightly, which the 0.5 s tolerance below
        // allows for.
        RunFor(static_cast<float>(r.at - Sdk().SessionSeconds()), 0.25f);
        EXPECT_EQ(Sdk().IsInterstitialReady(), r.shown);
        EXPECT_NE(Sdk().InterstitialHold().find(r.rule), std::string::npos) << Sdk().InterstitialHold();
        const int before = Sdk().interstitialsShown;
        ads->ShowInterstitial();
        EXPECT_EQ(Sdk().interstitialsShown - before, r.shown ? 1 : 0);
        // An interstitial left open would block the next request, since one shows at a time.
        if (Sdk().InterstitialShowing()) Sdk().CloseInterstitial();
        Step();  // the close is heard and the next one preloads
    }
    ASSERT_EQ(Sdk().interstitialTimes.size(), 3u);
    EXPECT_NEAR(Sdk().interstitialTimes[0], 130, 0.5);
    EXPECT_NEAR(Sdk().interstitialTimes[2], 300, 0.5);
    // Requests that were held back count too: nine asked, three shown.
    EXPECT_EQ(Sdk().interstitialRequests, 9);
}

TEST_F(AdsTest, PacingIsReadFromTheSdkFileAndAWrongRuleIsRefused) {
    testing_support::TempResources files;
    files.Write("Sdk/LocalAds.json", R"({"interstitialPacing": {"firstAfterSeconds": 90, "skipFirstRequests": 2,
        "minSecondsBetween": 60, "afterRewardedSeconds": 20, "maxPerHour": 10}})");
    const LocalAdsSdk::Pacing p = LocalAdsSdk::LoadConfig().interstitialPacing;
    EXPECT_EQ(p.firstAfterSeconds, 90);
    EXPECT_EQ(p.skipFirstRequests, 2);
    EXPECT_EQ(p.minSecondsBetween, 60);
    EXPECT_EQ(p.afterRewardedSeconds, 20);
    EXPECT_EQ(p.maxPerHour, 10);
    // An unknown key, a fraction where a whole count is needed, a negative time, and a number in
    // place of the object: each must throw rather than fall back to a default.
    for (const char* bad : {R"({"interstitialPacing": {"minSecondsBetwen": 60}})",
                            R"({"interstitialPacing": {"skipFirstRequests": 1.5}})",
                            R"({"interstitialPacing": {"firstAfterSeconds": -1}})", R"({"interstitialPacing": 60})"}) {
        files.Write("Sdk/LocalAds.json", bad);
        EXPECT_THROW(LocalAdsSdk::LoadConfig(), engine::LoadError) << bad;
    }
}
