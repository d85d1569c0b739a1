#include <gtest/gtest.h>

#include "engine/AdaptiveQuality.h"
#include "engine/Application.h"

using engine::AdaptiveQuality;

namespace {

constexpr double kBudget = 16.0;

// Feeds `frames` frames of `ms` each; returns how many of them changed the step.
int Feed(AdaptiveQuality& q, int frames, double ms) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += q.Feed(ms) ? 1 : 0;
    return changes;
}

}  // namespace

TEST(AdaptiveQuality, SlowFramesStepDownOneRungAtATimeToTheCheapestAndNoFurther) {
    AdaptiveQuality q(kBudget, 2);
    ASSERT_EQ(q.StepIndex(), 0);
    // Seven frames over the budget are enough for one step; the next step needs a fresh seven.
    EXPECT_EQ(Feed(q, 7, 25), 1);
    EXPECT_EQ(q.Current().quality, 1);
    EXPECT_EQ(q.Current().worldScale, 1.0f);
    EXPECT_NE(q.LastChange().find("quality 2 at scale 1 -> quality 1 at scale 1"), std::string::npos) << q.LastChange();
    EXPECT_EQ(Feed(q, 6, 25), 0);
    EXPECT_EQ(Feed(q, 1, 25), 1);
    EXPECT_EQ(q.Current().worldScale, 0.75f);
    EXPECT_EQ(Feed(q, 7, 25), 1);
    EXPECT_EQ(q.Current().worldScale, 0.5f);
    EXPECT_EQ(Feed(q, 300, 25), 0) << "the cheapest step is the floor";
    EXPECT_EQ(q.StepIndex(), 3);
}

TEST(AdaptiveQuality, ScatteredMissesAndFramesNearTheBudgetHoldTheStep) {
    struct Case {
        const char* what;
        double steady;  // most frames
        int missesPerWindow;
    };
    const Case cases[] = {
        {"six hitches a window over steady frames", 8, 6},
        {"frames under the budget but without headroom", kBudget * 0.8, 0},
        {"both", kBudget * 0.9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdaptiveQuality q(kBudget, 1);
        for (int window = 0; window < 40; ++window)
            for (int i = 0; i < AdaptiveQuality::kWindow; ++i)
                EXPECT_FALSE(q.Feed(i < c.missesPerWindow ? 40 : c.steady)) << "window " << window;
        EXPECT_EQ(q.StepIndex(), 1);
    }
}

TEST(AdaptiveQuality, HeadroomStepsBackUpOnlyAfterLongerThanAStepDownAndATakenBackStepWaitsTwiceAsLong) {
    AdaptiveQuality q(kBudget, 1);
    Feed(q, 7, 30);
    ASSERT_EQ(q.StepIndex(), 2);
    const int window = AdaptiveQuality::kWindow, calm = AdaptiveQuality::kWindowsToStepUp;
    // Fast frames: up after the calm windows, not a frame before.
    EXPECT_EQ(Feed(q, calm * window - 1, 5), 0);
    EXPECT_EQ(Feed(q, 1, 5), 1);
    EXPECT_EQ(q.StepIndex(), 1);
    EXPECT_NE(q.LastChange().find("-> quality 1 at scale 1"), std::string::npos) << q.LastChange();
    // The richer step misses at once: taken back, and the next try waits twice as long.
    EXPECT_EQ(Feed(q, 7, 30), 1);
    ASSERT_EQ(q.StepIndex(), 2);
    EXPECT_EQ(Feed(q, 2 * calm * window - 1, 5), 0);
    EXPECT_EQ(Feed(q, 1, 5), 1);
    EXPECT_EQ(q.StepIndex(), 1);
    // A restart (a pause, a load) forgets a half-seen window of misses.
    Feed(q, 6, 30);
    q.Restart();
    EXPECT_EQ(Feed(q, 6, 30), 0);
}

TEST(AdaptiveQuality, ApplyingAStepSetsTheQualityLevel) {
    AdaptiveQuality::Apply(AdaptiveQuality::kLadder[0], nullptr);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    AdaptiveQuality::Apply(AdaptiveQuality::kLadder[3], nullptr);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}
