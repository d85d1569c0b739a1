#pragma once
// A picture being drawn: premultiplied float RGBA pixels, top row first. Shapes are painted with
// anti-aliased edges taken from their signed distance, so no supersampling is needed and the
// result is the same on every run.
#include <cstdint>
#include <functional>
#include <vector>

#include "assetgen/Rgba.h"
#include "assetgen/Shape.h"

namespace assetgen {

class Canvas {
public:
    using Paint = std::function<Rgba(Vec2)>;

    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Paints a shape over what is there. `softness` widens the edge ramp (1 = one pixel).
    void Fill(const Shape& shape, Rgba colour, float softness = 1.0f);
    /// As above with a colour that depends on the point (gradients, glows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    /// Lays another picture over this one at (x, y), faded by `opacity`.
    void Draw(const Canvas& layer, int x = 0, int y = 0, float opacity = 1.0f);

    /// The straight-alpha colour of a pixel.
    Rgba Pixel(int x, int y) const;
    /// Straight RGBA8, top row first. Fully transparent pixels take the colour of their nearest
    /// painted neighbours, so filtered edges do not darken when the sprite is scaled.
    std::vector<uint8_t> ToRgba8() const;
    /// The picture as PNG file bytes (same bytes for the same picture).
    std::vector<uint8_t> EncodePng() const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;  // premultiplied
};

/// PNG file bytes of RGBA8 pixels, top row first.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace assetgen
