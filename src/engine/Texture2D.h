#pragma once
// An image loaded from a PNG in the resources ("<name>.png"), kept as RGBA8 pixels, top row first.
// Loading reads the file and its size only; the pixels are decoded when first asked for (the
// renderer uploads them on first use), so pictures of screens not yet shown cost nothing. A
// coverage image (a font's glyphs) keeps one byte a pixel and draws as white of that opacity.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Texture2D : public Asset {
    ENGINE_TYPE(Texture2D);

public:
    /// The largest side a PNG may have; larger pictures are refused before they are decoded.
    static constexpr int kMaxSide = 4096;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Decodes a PNG kept by SetEncoded on the first call; one that cannot be decoded is logged
    /// and reads as no pixels (drawn plain white).
    const std::vector<uint8_t>& Pixels() const {
        if (!encoded_.empty()) Decode();
        return pixels_;
    }
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    /// One byte a pixel, the opacity of white: what a glyph atlas needs, a quarter of RGBA.
    void SetCoverage(int width, int height, std::vector<uint8_t> coverage);
    /// Whether Pixels holds one coverage byte a pixel rather than four of RGBA.
    bool IsCoverage() const { return coverage_; }
    /// Bytes a pixel in Pixels: 1 for a coverage image, else 4.
    int BytesPerPixel() const { return coverage_ ? 1 : 4; }
    /// A PNG file's bytes, whose size is already known, to be decoded on first use.
    void SetEncoded(int width, int height, std::string png);
    bool Decoded() const { return encoded_.empty(); }

    /// Renderer-side handle (a GL texture name); 0 until uploaded.
    mutable uint32_t gpuHandle = 0;

private:
    int width_ = 0;
    int height_ = 0;
    bool coverage_ = false;
    void Decode() const;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string encoded_;
};

}  // namespace engine
