#pragma once
// A picture read back from the GPU: RGBA8 pixels, top row first, and its PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// The pixel at (x, y) counted from the top-left corner.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    /// Writes a PNG; false (with the reason in `why`) when the file cannot be written.
    bool WritePng(const std::string& path, std::string* why = nullptr) const;
};

/// The bound framebuffer's pixels (GL rows come bottom-up; the image is top row first).
Image ReadFramebuffer(int width, int height);

}  // namespace engine::platform
