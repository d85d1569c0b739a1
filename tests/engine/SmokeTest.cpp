/*
 * Runs 60 empty frames of 1/60 s, which must make one second.
 */
#include "support/EngineTest.h"

using testing_support::EngineTest;

TEST_F(EngineTest, EmptyFramesAdvanceTheClock) {
    Step(60);
    EXPECT_EQ(rt->FrameCount(), 60);
    EXPECT_NEAR(rt->TimeNow(), 1.0, 1e-6);
}
