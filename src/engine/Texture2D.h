#pragma once
// An image loaded from a PNG in the resources ("<name>.png"), kept as RGBA8 pixels, top row first.
// The renderer uploads it on first use.
#include <cstdint>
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
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    /// Renderer-side handle (a GL texture name); 0 until uploaded.
    mutable uint32_t gpuHandle = 0;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
