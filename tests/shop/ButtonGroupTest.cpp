// A radio row of image buttons: one marked at the start, clamped into range; clicks move the mark.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "shop/ButtonGroup.h"
#include "support/UiTest.h"

namespace {

class ButtonGroupTest : public testing_support::UiTest {
protected:
    // The value is set after the component is added but before the step, in which the group clamps
    // it and marks its image. Setting it later would test something else than the start.
    ButtonGroup& MakeGroup(int images, int value) {
        engine::Canvas& canvas = MakeCanvas();
        auto* group = canvas.gameObject().AddComponent<ButtonGroup>();
        group->activeSprite = engine::Resources::Load<engine::Sprite>("UI/Widgets/dot_on");
        group->normalSprite = engine::Resources::Load<engine::Sprite>("UI/Widgets/dot_off");
        for (int i = 0; i < images; ++i) {
            auto& r = Element("B" + std::to_string(i), canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {100.0f * i, 0}, {80, 80});
            group->targetGraphic.push_back(r.gameObject().AddComponent<engine::Image>());
        }
        group->value = value;
        group->onValueChange.AddListener([this] { ++changes; });
        Step();
        return *group;
    }
    // Returns the index if exactly one image is marked, and -2 if none or several are, so a mark
    // left behind by a move also fails the comparison.
    static int Marked(const ButtonGroup& g) {
        int marked = -1, count = 0;
        for (size_t i = 0; i < g.targetGraphic.size(); ++i)
            if (g.targetGraphic[i]->sprite == g.activeSprite) marked = static_cast<int>(i), ++count;
        return count == 1 ? marked : -2;
    }
    int changes = 0;
};

// With three images the valid values are 0 to 2, so 7 becomes 2 and -3 becomes 0. Each case gets a
// fresh world because MakeGroup builds a new canvas.
TEST_F(ButtonGroupTest, TheStartingValueIsClampedIntoTheImages) {
    struct Case {
        int value, marked;
    };
    for (auto c : {Case{7, 2}, Case{-3, 0}, Case{1, 1}}) {
        TearDown();
        SetUp();
        ButtonGroup& group = MakeGroup(3, c.value);
        EXPECT_EQ(Marked(group), c.marked) << c.value;
        EXPECT_EQ(group.value, c.marked);
        group.ButtonGroupClick(0);
        EXPECT_EQ(Marked(group), 0) << "the clamped mark moves away cleanly";
    }
}

// The second click on image 2 moves nothing but is still reported. Two changes in all also show
// that marking the starting value reports none.
TEST_F(ButtonGroupTest, ClicksMoveTheMarkAndAlwaysReport) {
    ButtonGroup& group = MakeGroup(3, 0);
    group.ButtonGroupClick(2);
    EXPECT_EQ(Marked(group), 2);
    EXPECT_EQ(group.value, 2);
    group.ButtonGroupClick(2);
    EXPECT_EQ(Marked(group), 2);
    EXPECT_EQ(changes, 2);
}

// Without images there is no range to clamp into, so the value stays 4, yet a click is still
// reported.
TEST_F(ButtonGroupTest, AGroupWithoutImagesDoesNothing) {
    ButtonGroup& group = MakeGroup(0, 4);
    EXPECT_EQ(group.value, 4);
    group.ButtonGroupClick(1);
    EXPECT_EQ(changes, 1);
}

}  // namespace
