/*
 * Offers stateless float and integer helpers, several built on others: interpolation relies on
 * Clamp01, and PingPong and DeltaAngle on Repeat.
 */
#pragma once
// Scalar helpers shared by the engine and the game: degrees, clamping, interpolation, rounding.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    // If lo exceeds hi, the result is hi.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Rounding down wraps negative input upwards: Repeat(-30, 360) is 330. The clamp catches
    // rounding errors at the ends.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // With length 3, an input of 4 is one past the peak and gives 3 - 1 = 2.
        return length - std::fabs(t - length);
    }
    /// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static float Round(float v) { return std::nearbyint(v); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude; the Epsilon term keeps it above zero near
        // 0.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // Takes the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 = -20.
        return d > 180.0f ? d - 360.0f : d;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Flattens both ends of the curve: 0.25 becomes 0.15625, while 0.5 stays 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

}  // namespace engine
