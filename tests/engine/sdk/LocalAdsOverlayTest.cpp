/*
 * Tests what LocalAdsOverlay shows for the local ad SDK: the banner strip, the interstitial and
 * the rewarded video. The tests change the state of the SDK, step the engine so that the overlay
 * follows, and then read its texts or ask which element lies under a screen point. Taps go through
 * the input system, so closing an ad takes the same path as a player's finger.
 */
#include "engine/Input.h"
#include "engine/sdk/LocalAdsOverlay.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

using engine::LocalAdsOverlay;
using engine::LocalAdsSdk;

namespace {

// Every test starts with the banner and the interstitial loaded and a step already run. The
// rewarded video lasts 3 seconds and pays 100.
class LocalAdsOverlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rt->Get<engine::EventSystem>();
        LocalAdsSdk::Config c;
        c.readiness = LocalAdsSdk::Readiness::Ready;
        c.videoSeconds = 3;
        c.placements = {{"DefaultRewardedVideo", "Coins", 100}};
        Sdk().Configure(c);
        // Amounts are added up, so a reward paid twice would show as 200.
        Sdk().onRewarded.AddListener([this](const engine::AdPlacement& p) { rewards += p.rewardAmount; });
        Sdk().Init("7bd3f06c");
        Sdk().LoadBanner();
        Sdk().LoadInterstitial();
        Step();
    }
    LocalAdsSdk& Sdk() { return rt->Get<LocalAdsSdk>(); }
    LocalAdsOverlay& Overlay() { return rt->Get<LocalAdsOverlay>(); }
    // Down and up are each followed by a step, so the press and the release fall in separate
    // frames.
    void Tap(engine::Vector2 at) {
        auto& input = rt->Get<engine::InputSystem>();
        input.FingerDown(0, at);
        Step();
        input.FingerUp(0, at);
        Step();
    }
    // What a tap at this screen point lands on.
    engine::GameObject* HitAt(engine::Vector2 at) {
        engine::Graphic* g = rt->Get<engine::UiSystem>().Raycast(at);
        return g ? &g->gameObject() : nullptr;
    }
    // Also false when the point hits nothing or the overlay has no root, so a false answer alone
    // does not prove that the overlay exists.
    bool OnOverlay(engine::GameObject* go) {
        return go && Overlay().Root() && go->transform().IsChildOf(Overlay().Root()->transform());
    }
    int rewards = 0;
};

}  // namespace

TEST_F(LocalAdsOverlayTest, BannerStripSaysItIsATestAdAndSurvivesSceneLoads) {
    ASSERT_NE(Overlay().Root(), nullptr);
    EXPECT_TRUE(Overlay().BannerShown());
    EXPECT_FALSE(Overlay().InterstitialShown());
    EXPECT_NE(Overlay().BannerText()->text.find("Test advertisement"), std::string::npos);
    EXPECT_TRUE(OnOverlay(HitAt({540, 40})));    // the strip along the bottom
    EXPECT_FALSE(OnOverlay(HitAt({540, 960})));  // the game stays playable above it

    // The Ref is tested after the scene change to tell whether the same object is still alive; a
    // fresh call to Root() could return a rebuilt one.
    engine::Ref<engine::GameObject> root(Overlay().Root());
    {
        testing_support::TempResources res;
        res.Write("Scenes/Empty.json", R"({"type": "Scene", "objects": []})");
        rt->LoadScene("Empty");
        Step(2);
    }
    EXPECT_TRUE(root);
    Sdk().DestroyBanner();
    Step();
    EXPECT_FALSE(Overlay().BannerShown());
}

TEST_F(LocalAdsOverlayTest, InterstitialCoversTheScreenUntilItsCloseButtonIsTapped) {
    int closed = 0;
    Sdk().onInterstitialClosed.AddListener([&] { ++closed; });
    Sdk().ShowInterstitial();
    Step();
    EXPECT_TRUE(Overlay().InterstitialShown());
    EXPECT_NE(Overlay().InterstitialText()->text.find("test advertisement"), std::string::npos);
    EXPECT_TRUE(OnOverlay(HitAt({540, 960})));  // touches go nowhere else
    EXPECT_TRUE(OnOverlay(HitAt({100, 1800})));

    const engine::Vector2 close = Overlay().CloseButtonPosition();
    // Positions count from the bottom left of a 1080 x 1920 screen, so the button's centre is 115
    // in from the right and top edges, at (965, 1805).
    EXPECT_EQ(close, engine::Vector2(1080 - 115, 1920 - 115));
    Tap(close);
    EXPECT_FALSE(Sdk().InterstitialShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Overlay().InterstitialShown());
    EXPECT_FALSE(OnOverlay(HitAt({540, 960})));
}

TEST_F(LocalAdsOverlayTest, InterstitialClosesItselfAfterTheDemoDelay) {
    Overlay().SetAutoCloseSeconds(2);
    Sdk().ShowInterstitial();
    // Just short of the 2 second delay; the next 0.2 s carries the total to 2.1, past it.
    RunFor(1.9f);
    EXPECT_TRUE(Overlay().InterstitialShown());
    RunFor(0.2f);
    EXPECT_FALSE(Sdk().InterstitialShowing());
    // The SDK has already closed the ad; one more step lets the overlay follow before it is
    // checked.
    Step();
    EXPECT_FALSE(Overlay().InterstitialShown());
}

TEST_F(LocalAdsOverlayTest, RewardedVideoCountsDownAndRewardsOnlyWhenWatchedToTheEnd) {
    Sdk().ShowRewardedVideo();
    Step();
    ASSERT_TRUE(Overlay().VideoShown());
    EXPECT_EQ(Overlay().CountdownText()->text, "Reward in 3 s");
    RunFor(1.5f);
    // The countdown rounds up: about 1.5 of the 3 seconds are left, shown as 2.
    EXPECT_EQ(Overlay().CountdownText()->text, "Reward in 2 s");
    RunFor(1.6f);
    EXPECT_EQ(rewards, 100);
    EXPECT_FALSE(Overlay().VideoShown());

    Sdk().ShowRewardedVideo();
    RunFor(1);
    ASSERT_TRUE(Overlay().VideoShown());
    Tap(Overlay().CloseButtonPosition());  // closed early
    // Longer than the whole video, so a reward still pending after the early close would have been
    // paid by now. The sum stays at the 100 from the first showing.
    RunFor(4);
    EXPECT_FALSE(Overlay().VideoShown());
    EXPECT_EQ(rewards, 100);
}
