/*
 * Copies the bound framebuffer into a top-row-first RGBA8 picture and saves such a picture as a
 * PNG; both work on tightly packed rows of width * 4 bytes.
 */
#include "engine/platform/Image.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace engine::platform {

bool Image::WritePng(const std::string& path, std::string* why) const {
    // A buffer shorter than width * height * 4 would make the encoder read past its end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (why) *why = "the image is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (why) *why = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

Image ReadFramebuffer(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> raw(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, image row 0 is taken from raw row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    return img;
}

}  // namespace engine::platform
