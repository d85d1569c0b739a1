#pragma once
// A colour of the asset generator: straight (not premultiplied) RGBA floats in 0..1, with the
// few tone helpers the casual look uses (darker outline, lighter top, soft highlight).
#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    /// From a 0xRRGGBB number, as colours are written in art notes.
    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
                static_cast<float>(rgb & 255) / 255.0f, alpha};
    }
    static constexpr Rgba White(float alpha = 1.0f) { return {1, 1, 1, alpha}; }

    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Part of the way to `o` (colour and alpha).
    constexpr Rgba Mix(Rgba o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    /// Towards black by `amount`, keeping alpha.
    constexpr Rgba Darker(float amount) const { return Mix(Rgba{0, 0, 0, a}, amount); }
    /// Towards white by `amount`, keeping alpha.
    constexpr Rgba Lighter(float amount) const { return Mix(Rgba{1, 1, 1, a}, amount); }
};

}  // namespace assetgen
