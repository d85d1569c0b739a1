#pragma once
// The clock of the current frame. deltaTime is scaled game time; inside a physics step it is the
// fixed step.
#include "engine/Runtime.h"

namespace engine {

struct Time {
    static float deltaTime() { return Runtime::Current().DeltaTime(); }
    static float time() { return static_cast<float>(Runtime::Current().TimeNow()); }
    static double timeAsDouble() { return Runtime::Current().TimeNow(); }
    static float unscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
    static float fixedDeltaTime() { return Runtime::Current().FixedDeltaTime(); }
    static float timeScale() { return Runtime::Current().TimeScale(); }
    static void SetTimeScale(float s) { Runtime::Current().SetTimeScale(s); }
    static int frameCount() { return static_cast<int>(Runtime::Current().FrameCount()); }
    static float realtimeSinceStartup() { return static_cast<float>(Runtime::Current().RealtimeSinceStartup()); }
};

}  // namespace engine
