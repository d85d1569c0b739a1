#pragma once
// Fixes the frame pacing when the scene starts: no vertical sync, 60 frames per second.
#include "engine/Engine.h"

class QualitySetting : public engine::Behaviour {
    ENGINE_TYPE(QualitySetting);

public:
    void Start() override;
};
