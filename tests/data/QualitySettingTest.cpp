/*
 * Checks that QualitySetting acts in its first frame and not when it is added, starting from VSync
 * 1 and 30 fps so that both changes show.
 */
#include "data/QualitySetting.h"
#include "engine/Application.h"
#include "support/EngineTest.h"

class QualitySettingTest : public testing_support::EngineTest {};

TEST_F(QualitySettingTest, FirstFrameTurnsVSyncOffAndAims60Fps) {
    engine::QualitySettings::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(30);
    rt->CreateObject("Quality")->AddComponent<QualitySetting>();
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);  // not before its first frame
    Step();
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}
