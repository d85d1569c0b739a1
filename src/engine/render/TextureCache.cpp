#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [image, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

namespace {
// The next smaller level of a picture: each pixel the mean of the two by two it covers (a row or
// column left over at an odd size folds into the last pixel's mean).
void HalveInto(const uint8_t* src, int w, int h, int channels, std::vector<uint8_t>& out, int& ow, int& oh) {
    ow = std::max(1, w / 2);
    oh = std::max(1, h / 2);
    out.resize(static_cast<size_t>(ow) * oh * channels);
    for (int y = 0; y < oh; ++y) {
        const int y0 = std::min(h - 1, y * 2), y1 = (y == oh - 1) ? h - 1 : std::min(h - 1, y * 2 + 1);
        for (int x = 0; x < ow; ++x) {
            const int x0 = std::min(w - 1, x * 2), x1 = (x == ow - 1) ? w - 1 : std::min(w - 1, x * 2 + 1);
            for (int c = 0; c < channels; ++c) {
                unsigned sum = 0, n = 0;
                for (int yy = y0; yy <= y1; ++yy)
                    for (int xx = x0; xx <= x1; ++xx, ++n) sum += src[(static_cast<size_t>(yy) * w + xx) * channels + c];
                out[(static_cast<size_t>(y) * ow + x) * channels + c] = static_cast<uint8_t>((sum + n / 2) / n);
            }
        }
    }
}
}  // namespace

// Every level is made here and handed over as pixels: the driver then has nothing to draw into
// the picture itself, so sampling it later never waits on a pass of its own.
void TextureCache::Upload(GLuint id, const Texture2D& image) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = image.IsCoverage();
    const GLint internal = coverage ? GL_R8 : GL_RGBA8;
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    const int channels = image.BytesPerPixel();
    int w = image.Width(), h = image.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, image.Pixels().data());
    const uint8_t* level = image.Pixels().data();
    std::vector<uint8_t> a, b;
    for (int l = 1; w > 1 || h > 1; ++l) {
        int nw = 0, nh = 0;
        HalveInto(level, w, h, channels, a, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, l, internal, nw, nh, 0, format, GL_UNSIGNED_BYTE, a.data());
        std::swap(a, b);
        level = b.data();
        w = nw;
        h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GLuint TextureCache::Get(const Texture2D* image) {
    if (!image || image->Width() <= 0 || image->Height() <= 0 ||
        image->Pixels().size() < static_cast<size_t>(image->Width()) * image->Height() * image->BytesPerPixel())
        return white_;
    Entry& e = textures_[image];
    // A different pixel store means the image was replaced (or a freed image's address reused).
    if (e.id && (e.pixels != image->Pixels().data() || e.width != image->Width() || e.height != image->Height())) {
        glDeleteTextures(1, &e.id);
        e.id = 0;
    }
    if (!e.id) {
        glGenTextures(1, &e.id);
        Upload(e.id, *image);
        e.pixels = image->Pixels().data();
        e.width = image->Width();
        e.height = image->Height();
    }
    return e.id;
}

void TextureCache::Refresh(const Texture2D& image) {
    auto it = textures_.find(&image);
    if (it == textures_.end() || !it->second.id) return;
    Upload(it->second.id, image);
    it->second.pixels = image.Pixels().data();
}

}  // namespace engine
