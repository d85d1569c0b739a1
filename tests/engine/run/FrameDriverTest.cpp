/*
 * Drives the frame driver with clock readings and window sizes given by hand, so no real time has
 * to pass. One test turns pairs of readings into frame lengths, the other follows a back key press
 * and a quit request through successive steps.
 */
#include "engine/run/FrameDriver.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Runtime.h"

using engine::KeyCode;
using engine::run::FrameDriver;
using engine::run::StartOptions;

TEST(FrameDriver, AMeasuredFrameIsCutToAThirdOfASecondAndTheTimeAwayIsNoFrame) {
    FrameDriver driver(StartOptions{});
    driver.RestartClock(10.0);
    EXPECT_FLOAT_EQ(driver.MeasureFrame(10.016), 0.016f);
    EXPECT_FLOAT_EQ(driver.MeasureFrame(12.0), FrameDriver::kLongestFrame);  // a stall of two seconds
    // The reading before was 12.0, so the plain difference would be -1; time never runs backwards
    // for the game.
    EXPECT_FLOAT_EQ(driver.MeasureFrame(11.0), 0.0f);                        // a clock that went back
    driver.RestartClock(100.0);                                              // back from the background
    EXPECT_FLOAT_EQ(driver.MeasureFrame(100.02), 0.02f);
}

TEST(FrameDriver, TheBackKeyIsHeldForTheFrameThatSeesItAndAQuitEndsTheSteps) {
    StartOptions start;
    start.screenWidth = 540;
    start.screenHeight = 960;
    FrameDriver driver(start);
    engine::Runtime& rt = driver.runtime();
    const engine::InputSystem& input = rt.Get<engine::InputSystem>();

    // One press made between frames plays out over three steps: pressed and held, then released,
    // then nothing.
    driver.PressBack();
    EXPECT_TRUE(driver.Step(0.02f, 720, 1280));
    EXPECT_TRUE(input.KeyPressed(KeyCode::Escape));
    EXPECT_TRUE(input.KeyHeld(KeyCode::Escape));
    EXPECT_EQ(rt.ScreenWidth(), 720);  // the screen follows the window's size
    EXPECT_TRUE(driver.Step(0.02f, 720, 1280));
    EXPECT_TRUE(input.KeyReleased(KeyCode::Escape));
    EXPECT_FALSE(input.KeyHeld(KeyCode::Escape));
    EXPECT_TRUE(driver.Step(0.02f, 720, 1280));
    EXPECT_FALSE(input.KeyReleased(KeyCode::Escape));

    rt.RequestQuit();
    EXPECT_FALSE(driver.Step(0.02f, 720, 1280));
    // The step that returned false is counted too: three before the quit and that one.
    EXPECT_EQ(driver.FramesRun(), 4);
}
