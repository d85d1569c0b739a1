/*
 * Builds a slider on an 800-unit track and drives it through SetValue, SetValueWithoutNotify and
 * simulated finger drags. The tests read back the stored value, the anchors of fill and handle,
 * and the change events. The listener added in MakeSlider appends to one list per test, shared by
 * all sliders that test makes.
 */
#include "engine/ui/Slider.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

class SliderTest : public UiTest {
protected:
    Slider& MakeSlider(float min, float max, bool whole) {
        Canvas& hud = MakeCanvas();
        RectTransform& track =
            Element("Intensity", hud.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 60});
        track.gameObject().AddComponent<Image>();
        RectTransform& fill = Element("Fill", track.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The fill lies over the track, so it is kept out of hit testing.
        fill.gameObject().AddComponent<Image>()->raycastTarget = false;
        RectTransform& handle = Element("Handle", track.transform(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {60, 0});
        handle.gameObject().AddComponent<Image>();
        auto* s = track.gameObject().AddComponent<Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->wholeNumbers = whole;
        s->fillRect = &fill;
        s->handleRect = &handle;
        // Added last, so nothing done during the set-up is recorded as a change.
        s->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return *s;
    }
    std::vector<float> changes;
};

TEST_F(SliderTest, WholeNumbersRoundHalvesToEvenAndValuesStayInRange) {
    Slider& s = MakeSlider(1, 5, true);
    struct Case {
        float in, stored;
    };
    // 2.5 goes down to 2 and 3.5 up to 4, where rounding halves away from zero would give 3 and 4.
    // -7 and 9 are clamped to the ends, 1 and 5.
    for (Case c : {Case{2.6f, 3}, Case{2.4f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-7, 1}, Case{9, 5}}) {
        s.SetValue(c.in);
        EXPECT_EQ(s.Value(), c.stored) << c.in;
    }
    Slider& f = MakeSlider(0, 1, false);
    f.SetValue(0.37f);
    EXPECT_FLOAT_EQ(f.Value(), 0.37f);
}

TEST_F(SliderTest, ChangeEventOnlyWhenTheValueChangesAndNotWhenSetQuietly) {
    Slider& s = MakeSlider(1, 5, true);
    s.SetValue(3);
    s.SetValue(3.2f);  // still 3
    s.SetValueWithoutNotify(4);
    s.SetValue(5);
    EXPECT_EQ(changes, (std::vector<float>{3, 5}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider& s = MakeSlider(0, 1, false);
    s.SetValue(0.25f);
    EXPECT_FLOAT_EQ(s.fillRect->AnchorMax().x, 0.25f);
    EXPECT_NEAR(s.fillRect->Size().x, 200, 0.01);
    EXPECT_FLOAT_EQ(s.handleRect->AnchorMin().x, 0.25f);
    // The track's left edge is at 540 - 400, and a quarter of its 800 units adds 200.
    EXPECT_NEAR(WorldCentre(*s.handleRect).x, 540 - 400 + 200, 0.01);
}

TEST_F(SliderTest, DraggingSetsTheValueFromTheFingerWhenInteractable) {
    Slider& s = MakeSlider(1, 5, true);
    s.SetValueWithoutNotify(1);
    // The track spans x 140..940 on the screen; 3/4 of the way is 4.
    Fingers().FingerDown(0, {300, 960});
    Step();
    // (740 - 140) / 800 = 0.75, and 1 + 0.75 * 4 = 4.
    Fingers().FingerMove(0, {740, 960});
    Step();
    Fingers().FingerUp(0, {740, 960});
    Step();
    EXPECT_EQ(s.Value(), 4);
    s.interactable = false;
    // The left end of the track stands for 1, so a slider that still listened would drop from 4 to
    // 1.
    Tap({140, 960});
    EXPECT_EQ(s.Value(), 4);
}
