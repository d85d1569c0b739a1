/*
 * Produces repeatable pseudo-random numbers from a four-word state that Seed fills from one
 * integer. Ranges, discs and spheres are all built on NextUInt, so each draw moves the same
 * sequence and is counted. The Random functions forward to one stream held in World, so a changed
 * number or order of draws changes everything drawn after it.
 */
#include "engine/Random.h"

#include "engine/RandomStream.h"
#include "engine/World.h"

namespace engine {
namespace {

// Advances x through the reference, so four calls in Seed give four different words.
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// The game's shared sequence belongs to the running game.
struct SharedStream {
    RandomStream stream;
};
RandomStream& S() { return World::Get<SharedStream>().stream; }

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomStream::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (auto& v : s_) v = SplitMix(x);
    // From an all-zero state the generator would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    draws_ = 0;
}

uint32_t RandomStream::NextUInt() {
    // xoshiro128**
    ++draws_;
    uint32_t* s = s_;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so Range(5, 5) leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps a span wider than INT_MAX from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Unbiased: reject the top partial block.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// The top 24 bits fit a float exactly; dividing by their maximum, 16777215, makes 1 reachable.
float RandomStream::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 RandomStream::insideUnitCircle() {
    // Points in the square but outside the disc are redrawn, so the number of draws per call
    // varies.
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // A vector this close to zero has no dependable direction, so another is drawn.
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

void Random::InitState(uint32_t seed) { S().Seed(seed); }
uint32_t Random::NextUInt() { return S().NextUInt(); }
uint64_t Random::DrawCount() { return S().DrawCount(); }
int Random::Range(int minInclusive, int maxExclusive) { return S().Range(minInclusive, maxExclusive); }
float Random::value() { return S().value(); }
float Random::Range(float minInclusive, float maxInclusive) { return S().Range(minInclusive, maxInclusive); }
Vector2 Random::insideUnitCircle() { return S().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return S().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return S().onUnitSphere(); }

}  // namespace engine
