#pragma once
// A random generator of its own (xoshiro128**): what engine::Random draws from, and what an
// effect uses when it must not take numbers from the game's shared sequence. The same seed gives
// the same numbers; ranges behave as Random's.
#include <cstdint>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 0x5EED1234u) { Seed(seed); }
    void Seed(uint32_t seed);

    uint32_t NextUInt();
    /// min <= result < max (min when max <= min).
    int Range(int minInclusive, int maxExclusive);
    /// min <= result <= max.
    float Range(float minInclusive, float maxInclusive);
    float value();
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    uint64_t DrawCount() const { return draws_; }

private:
    uint32_t s_[4] = {};
    uint64_t draws_ = 0;
};

}  // namespace engine
