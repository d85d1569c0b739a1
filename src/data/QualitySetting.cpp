/*
 * Replaces the engine's starting pace, a sync count of 1 and a target rate of -1.
 */
#include "data/QualitySetting.h"

#include "engine/Application.h"

ENGINE_REGISTER_COMPONENT(QualitySetting, "QualitySetting") {}

void QualitySetting::Start() {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
}
