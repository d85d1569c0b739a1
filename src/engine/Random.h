#pragma once
// The shared random generator. Integer ranges exclude the upper bound, float ranges include both
// ends, InsideUnitCircle is uniform over the disc. Seedable, so a headless run can be repeated.
#include <cstdint>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

struct Random {
    static void InitState(uint32_t seed);
    /// min <= result < max (min when max <= min).
    static int Range(int minInclusive, int maxExclusive);
    /// min <= result <= max.
    static float Range(float minInclusive, float maxInclusive);
    /// 0 <= result <= 1.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    /// Raw 32 random bits.
    static uint32_t NextUInt();
    /// Draws made since the last InitState (tests use it to see that a rule drew a number).
    static uint64_t DrawCount();
};

}  // namespace engine
