// The small animated widgets: frame animation, bouncing button, video sign, hand, sun-burst.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/UiTest.h"
#include "ui/AnimationButton.h"
#include "ui/SpriteAnimation.h"
#include "ui/UIHandAnimation.h"
#include "ui/UIRotate.h"
#include "ui/UISunbrust.h"
#include "ui/VideoIcon.h"

using namespace testing_support;
using engine::Vector2;

namespace {

// Frames named so that plain name order is playing order; added out of order on purpose.
std::unique_ptr<engine::SpriteAtlas> Atlas(int frames, const std::string& prefix = "f_") {
    auto atlas = std::make_unique<engine::SpriteAtlas>();
    for (int i = frames - 1; i >= 0; --i) {
        auto s = std::make_unique<engine::Sprite>();
        // The leading zero keeps names in playing order up to index 99: "f_02" sorts before
        // "f_10", where "f_2" would sort after it.
        s->SetName(prefix + (i < 10 ? "0" : "") + std::to_string(i));
        atlas->Add(std::move(s));
    }
    return atlas;
}

}  // namespace

// gtest builds a new fixture for each test, so elements and running animations from one test do
// not reach the next.
class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas().transform();
    }
    engine::Transform* canvas = nullptr;
};

TEST_F(WidgetTest, OnceThroughTenFramesAtThirtyEndsAtAThirdOfASecond) {
    auto atlas = Atlas(10);
    auto& r = Element("Box", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = r.gameObject().AddComponent<engine::Image>();
    auto* anim = r.gameObject().AddComponent<SpriteAnimation>();
    anim->isLoop = false;
    int done = 0;
    // These are borrowed pointers: the atlas owns the sprites, so it has to outlive the image and
    // animation checks that use them.
    const auto frames = atlas->SortedByName();
    anim->Play(*atlas, 30, [&] { ++done; });
    EXPECT_EQ(image->sprite, frames[0]) << "the first frame shows at once";
    const float dt = 1.0f / 300;  // fine steps to see the frame times
    // A frame lasts 1/30 s. At 0.295 s, 0.295 * 30 = 8.85, so frame 8 shows; at 0.305 s it is
    // 9.15, so frame 9 shows.
    RunFor(0.295f, dt);
    EXPECT_EQ(image->sprite, frames[8]);
    RunFor(0.01f, dt);
    EXPECT_EQ(image->sprite, frames[9]);
    // Now at 0.330 s, just short of the end at 10/30 = 0.333 s. The callback waits until the last
    // frame has had its full time; the next 0.006 s carry the clock to 0.336 s, past the end.
    RunFor(0.025f, dt);
    EXPECT_EQ(done, 0);
    RunFor(0.006f, dt);
    EXPECT_EQ(done, 1);
    RunFor(1, dt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(image->sprite, frames[9]) << "the last frame stays";
}

TEST_F(WidgetTest, NewPlayReplacesALoopingOne) {
    auto idle = Atlas(4, "idle_");
    auto open = Atlas(5, "open_");
    auto& r = Element("Box", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = r.gameObject().AddComponent<engine::Image>();
    auto* anim = r.gameObject().AddComponent<SpriteAnimation>();
    int idleDone = 0, openDone = 0;
    anim->isLoop = true;
    anim->Play(*idle, 10, [&] { ++idleDone; });
    // At 10 frames a second, 1.05 s is 10.5 frames, so the index is 10, and 10 % 4 = 2 in a loop
    // of four. Stopping in mid-frame keeps the check clear of a frame change.
    RunFor(1.05f);
    EXPECT_EQ(image->sprite, idle->SortedByName()[10 % 4]) << "a loop wraps round";
    anim->isLoop = false;
    // The idle loop is still running at this point. The new Play must show its own first frame at
    // once and silence the old run, whose callback stays uncalled to the end of the test.
    anim->Play(*open, 20, [&] { ++openDone; });
    const auto frames = open->SortedByName();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(image->sprite, frames[i]) << i;
        // One frame at 20 a second. Five of them end at 0.25 s, and the extra 0.02 s below carries
        // the clock past that point so the callback has run.
        RunFor(0.05f);
    }
    RunFor(0.02f);
    EXPECT_EQ(openDone, 1);
    EXPECT_EQ(idleDone, 0);
    RunFor(1);
    EXPECT_EQ(openDone, 1);
    EXPECT_EQ(image->sprite, frames[4]);
}

TEST_F(WidgetTest, AnimationButtonClicksAfterItsBounceAndNotWhenDisabled) {
    auto& r = Element("Next", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150});
    r.gameObject().AddComponent<engine::Image>();
    auto* button = r.gameObject().AddComponent<AnimationButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    // The same point is tapped again below and does click, so the zero here comes from
    // interactable and not from a tap that missed.
    Tap({540, 960});
    RunFor(0.5f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(r.transform().LocalScale().x, 1);
    button->interactable = true;
    Tap({540, 960});
    RunFor(0.05f);
    EXPECT_LT(r.transform().LocalScale().x, 1) << "it presses in";
    EXPECT_EQ(clicks, 0);
    // 0.2 s after the tap the bounce is over: the click comes once, after the press-in seen at
    // 0.05 s, and the scale is back to 1.
    RunFor(0.15f);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(r.transform().LocalScale().x, 1, 1e-4);
}

TEST_F(WidgetTest, VideoIconSpinsOnlyWhileOffline) {
    engine::Application::SetServices(std::make_unique<engine::platform::RecordingServices>());
    auto* services = engine::Application::recorder();
    services->reachability = engine::NetworkReachability::NotReachable;
    auto video = std::make_unique<engine::Sprite>();
    auto wait = std::make_unique<engine::Sprite>();
    auto& r = Element("Video", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The object is inactive while the component is added and its sprites are assigned.
    // Connectivity is read on showing, so both sprites must be in place before SetActive(true).
    r.gameObject().SetActive(false);
    auto* image = r.gameObject().AddComponent<engine::Image>();
    auto* icon = r.gameObject().AddComponent<VideoIcon>();
    icon->videoIcon = video.get();
    icon->loadingIcon = wait.get();
    r.gameObject().SetActive(true);
    EXPECT_EQ(image->sprite, wait.get());
    RunFor(0.5f);
    // Clockwise lowers z, and the angle is read in 0 to 360, so -90 appears as 270.
    EXPECT_NEAR(r.transform().LocalEulerAngles().z, 270, 0.5f) << "a quarter turn clockwise in half a second";
    services->reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    RunFor(0.5f);
    EXPECT_EQ(image->sprite, wait.get()) << "connectivity is looked at only when shown";
    // Hiding and showing again makes the icon read the new reachability, swap the sprite and leave
    // no spin running.
    r.gameObject().SetActive(false);
    r.gameObject().SetActive(true);
    EXPECT_EQ(image->sprite, video.get());
    EXPECT_FALSE(icon->rotateTween.IsActive());
    // The angle is sampled rather than assumed to be 0: the check is that it no longer changes,
    // whatever value the spin left behind.
    const float z = r.transform().LocalEulerAngles().z;
    RunFor(0.5f);
    EXPECT_NEAR(r.transform().LocalEulerAngles().z, z, 1e-3);
}

TEST_F(WidgetTest, HandSweepsBetweenBothEndsUntilHidden) {
    auto& r = Element("Hand", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    r.gameObject().SetActive(false);
    auto* hand = r.gameObject().AddComponent<UIHandAnimation>();
    r.gameObject().SetActive(true);
    // The start position is set on activation itself, before a frame has run.
    EXPECT_EQ(r.AnchoredPosition().x, -160);
    // One sweep covers the 320 units from -160 to 160 in 2 s, and the next takes as long to come
    // back. The further 1 s shows that the motion repeats after a full round trip.
    RunFor(2);
    EXPECT_NEAR(r.AnchoredPosition().x, 160, 0.01f);
    RunFor(2);
    EXPECT_NEAR(r.AnchoredPosition().x, -160, 0.01f);
    RunFor(1);
    EXPECT_GT(r.AnchoredPosition().x, -160);
    r.gameObject().SetActive(false);
    // Hiding must end the sequence, or it would go on moving an object that is not shown.
    EXPECT_FALSE(hand->mySequence.IsActive());
}

TEST_F(WidgetTest, SunburstTurnsAndReversesItsFadeAtTheEnds) {
    auto& r = Element("Rays", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* group = r.gameObject().AddComponent<engine::CanvasGroup>();
    auto* rays = r.gameObject().AddComponent<UISunbrust>();
    rays->fadeSpeed = 0.5f;  // 2 s from one end to the other
    const float dt = 0.1f;
    Step(1, dt);  // Start, then the first turn
    // Alpha starts at 1 and moves by 0.5 * 0.1 = 0.05 a step, so 20 steps reach an end.
    EXPECT_NEAR(group->alpha, 0.95f, 1e-4);
    Step(19, dt);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4);
    // The direction flips in the step that reaches the end, so the very next step already climbs
    // to 0.05.
    EXPECT_EQ(rays->dir, 1) << "reversed on reaching 0";
    Step(1, dt);
    EXPECT_NEAR(group->alpha, 0.05f, 1e-4);
    Step(19, dt);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4);
    EXPECT_EQ(rays->dir, -1);
    // 40 steps of 0.1 s have run by now.
    EXPECT_NEAR(r.transform().LocalEulerAngles().z, 360 - 200, 0.1f) << "50 degrees a second for 4 s, clockwise";
}

TEST_F(WidgetTest, RotateTurnsAboutItsAxis) {
    auto& r = Element("Spin", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* spin = r.gameObject().AddComponent<UIRotate>();
    spin->rotateAxis = {0, 0, 1};
    spin->speed = 90;
    RunFor(0.5f);
    // 90 degrees a second for 0.5 s. A positive speed about +z raises the angle, so this reads 45
    // and not 315.
    EXPECT_NEAR(r.transform().LocalEulerAngles().z, 45, 0.1f);
}
