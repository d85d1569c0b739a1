#pragma once
// GL textures of the images the game draws (material textures, sprites, font atlases), uploaded
// on first use and kept while the renderer lives. Images are stored top row first, so texture
// coordinate v = 0 is the top of the picture.
#include <GLES3/gl3.h>

#include <unordered_map>

#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of an image (a plain white one for null or an empty image).
    GLuint Get(const Texture2D* image);
    /// Uploads the image again (a font atlas that gained glyphs).
    void Refresh(const Texture2D& image);
    GLuint White() const { return white_; }

private:
    struct Entry {
        GLuint id = 0;
        const void* pixels = nullptr;
        int width = 0, height = 0;
    };
    static void Upload(GLuint id, const Texture2D& image);
    std::unordered_map<const Texture2D*, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace engine
