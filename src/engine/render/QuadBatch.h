#pragma once
// The 2D layer over the 3D view: textured, tinted triangles in screen pixels (origin bottom-left,
// y up), gathered and drawn with as few calls as the textures allow. The interface canvas draws
// its images, filled images and texts through it.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "engine/render/GlyphFont.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class TextureCache;

struct QuadVertex {
    Vector2 position;  ///< screen pixels
    Vector2 uv;        ///< 0..1 from the image's top-left
    uint8_t color[4];
};

class QuadBatch {
public:
    explicit QuadBatch(TextureCache& textures);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Starts a layer over the whole screen; blending on, depth off.
    void Begin(int screenWidth, int screenHeight);
    /// A rectangle (x, y its bottom-left corner) showing the part `uv` of the image (0..1 from
    /// its top-left; null image: plain colour).
    void DrawRect(const Texture2D* image, Rect screen, Rect uv, Color color);
    /// A sprite's rectangle of its texture stretched over `screen`.
    void DrawSprite(const Sprite& sprite, Rect screen, Color color);
    /// Any triangles (three vertices each), e.g. the wedges of a radially filled image.
    void DrawTriangles(const Texture2D* image, const QuadVertex* vertices, size_t count);
    /// A text laid out by the font, its top-left corner at `topLeft`.
    void DrawText(const TextLayout& layout, Vector2 topLeft, Color color);
    /// Draws what is gathered: every triangle of the layer uploaded at once, then one draw per
    /// run of one image (a buffer filled again between draws of one frame would make the driver
    /// wait for the frame drawn so far).
    void End();

    int DrawCalls() const { return drawCalls_; }

private:
    struct Run {
        const Texture2D* image;
        size_t first, count;
    };
    TextureCache& textures_;
    std::unique_ptr<ShaderProgram> shader_;
    GLuint vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    bool open_ = false;
};

}  // namespace engine
