#include "engine/render/TextureCache.h"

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

void TextureCache::Upload(GLuint id, const Texture2D& image) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.IsCoverage())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.Width(), image.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     image.Pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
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
