/*
 * Collects 2D triangles in memory between Begin and End, then uploads and draws them in End.
 * DrawSprite and DrawText go through DrawRect, and DrawRect through DrawTriangles, the one place
 * where vertices and runs are added. Triangles keep the order they were given in, so later ones
 * blend over earlier ones. The constructor, destructor and End need the GL context current; Begin
 * and the Draw methods make no GL calls.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/RenderPass.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Clamped before scaling, so a colour outside 0..1 saturates instead of wrapping: 1.2 gives 255,
// 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

QuadBatch::QuadBatch(TextureCache& textures) : textures_(textures) {
    shader_ = std::make_unique<ShaderProgram>("2D layer", shaders::kQuadVertex, shaders::kQuadFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this layout and the buffer bound now, so End can refill vbo_
    // without describing the attributes again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    // Pictures of the 2D layer are mostly drawn at their own size or a whole mipmap level below it
    // (the 1080-wide canvas on a 540-wide phone halves them): there one level a pixel is the same
    // picture as a blend of two at half the sampling; in between, the nearer level is read.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

QuadBatch::~QuadBatch() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(int screenWidth, int screenHeight) {
    width_ = std::max(1, screenWidth);
    height_ = std::max(1, screenHeight);
    drawCalls_ = 0;
    vertices_.clear();
    runs_.clear();
    open_ = true;
}

void QuadBatch::DrawTriangles(const Texture2D* image, const QuadVertex* v, size_t count) {
    // An incomplete last triangle is dropped (8 vertices become 6); left in, it would shift the
    // corners of what follows in the same run.
    count -= count % 3;
    if (!open_ || count == 0) return;
    // Only the latest run can grow: images A, A, B, A make three runs, because joining the last A
    // to the first would draw it under B. The run's start is read before its vertices are
    // appended.
    if (runs_.empty() || runs_.back().image != image) runs_.push_back({image, vertices_.size(), 0});
    runs_.back().count += count;
    vertices_.insert(vertices_.end(), v, v + count);
}

void QuadBatch::DrawRect(const Texture2D* image, Rect s, Rect uv, Color color) {
    uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    auto vert = [&](float x, float y, float u, float v) {
        return QuadVertex{{x, y}, {u, v}, {c[0], c[1], c[2], c[3]}};
    };
    // Screen y grows upward, image v downward: the rectangle's top takes the image's top.
    QuadVertex bl = vert(s.x, s.y, uv.x, uv.y + uv.height);
    QuadVertex br = vert(s.x + s.width, s.y, uv.x + uv.width, uv.y + uv.height);
    QuadVertex tr = vert(s.x + s.width, s.y + s.height, uv.x + uv.width, uv.y);
    QuadVertex tl = vert(s.x, s.y + s.height, uv.x, uv.y);
    const QuadVertex tris[6] = {bl, br, tr, bl, tr, tl};
    DrawTriangles(image, tris, 6);
}

void QuadBatch::DrawSprite(const Sprite& sprite, Rect screen, Color color) {
    const Texture2D* t = sprite.texture;
    // A missing or zero-sized texture divides by 1 instead of 0. Otherwise pixels become
    // fractions: x 64 in a 256-wide texture gives 0.25.
    float w = t && t->Width() > 0 ? static_cast<float>(t->Width()) : 1.0f;
    float h = t && t->Height() > 0 ? static_cast<float>(t->Height()) : 1.0f;
    Rect uv = t ? Rect{sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h}
                : Rect{0, 0, 1, 1};
    DrawRect(t, screen, uv, color);
}

void QuadBatch::DrawText(const TextLayout& layout, Vector2 topLeft, Color color) {
    // Glyph rectangles are offsets from the top-left corner with y up, so those below it have
    // negative y. They share one atlas, so a text adds at most one run.
    for (const GlyphQuad& g : layout.glyphs)
        DrawRect(layout.atlas, {topLeft.x + g.screen.x, topLeft.y + g.screen.y, g.screen.width, g.screen.height}, g.uv,
                 color);
}

void QuadBatch::End() {
    // Closed even when the layer is empty; triangles given after this are ignored until the next
    // Begin.
    open_ = false;
    if (vertices_.empty()) return;
    shader_->Use();
    glUniform2f(shader_->Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(shader_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // A bound sampler overrides the texture's own filtering and wrapping on this unit, so it is
    // unbound after the loop to leave later draws unaffected.
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    ApplyPassState(passes::kOverlay);
    const GLint coverage = shader_->Uniform("uCoverage");
    // Matches neither 0 nor 1, so the first run sets the uniform whatever the previous layer left
    // in the program.
    int coverageSet = -1;
    for (const Run& r : runs_) {
        const int isCoverage = r.image && r.image->IsCoverage() ? 1 : 0;
        if (isCoverage != coverageSet) glUniform1i(coverage, coverageSet = isCoverage);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(r.image));
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++drawCalls_;
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    // Clearing keeps the vectors' memory for the next layer.
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine
