/*
 * Adds glow and darkened corners to a finished scene. Begin sizes two small pictures and must come
 * before Finish, which reads the target through them: target to half_, half_ to glow_, glow_ back
 * over the target. The textures and framebuffers live on between frames and are made again only
 * when the size changes.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>

#include "engine/render/Shaders.h"

namespace engine {

PostProcess::PostProcess() {
    bloom_ = std::make_unique<ShaderProgram>("bloom and vignette", shaders::kFullscreenVertex, shaders::kBloomFragment);
    composite_ =
        std::make_unique<ShaderProgram>("post composite", shaders::kFullscreenVertex, shaders::kCompositeFragment);
    // Stays without attributes: both passes draw three vertices with no buffer behind them, so the
    // vertex shader has to place them by itself.
    glGenVertexArrays(1, &emptyVao_);
}

PostProcess::~PostProcess() {
    Free(half_);
    Free(glow_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void PostProcess::Make(Target& t, int width, int height) {
    // Called every Begin, so an unchanged size must keep what is there.
    if (t.framebuffer && t.width == width && t.height == height) return;
    Free(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
}

void PostProcess::Free(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    // Zeroed names make a second Free harmless and let Make see that there is nothing to reuse.
    t = {};
}

void PostProcess::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    // A 1080 x 1920 screen gives 540 x 960 here and 270 x 480 below; the floor of 1 keeps a tiny
    // or empty screen from asking for a texture without size.
    Make(half_, std::max(1, width / 2), std::max(1, height / 2));
    Make(glow_, std::max(1, width / 4), std::max(1, height / 4));
}

void PostProcess::Finish(GLuint target) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    // The scene at half the size: a filtered copy at exactly half reads between four pixels and
    // takes their mean.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half_.framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, half_.width, half_.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    // Its bright parts blurred both ways at a quarter of the size, weighed by the vignette, which
    // goes in alpha.
    glBindFramebuffer(GL_FRAMEBUFFER, glow_.framebuffer);
    glViewport(0, 0, glow_.width, glow_.height);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE0);
    bloom_->Use();
    glUniform1i(bloom_->Uniform("uScene"), 0);
    glUniform1f(bloom_->Uniform("uThreshold"), bloomThreshold);
    // One texel of the glow picture in texture coordinates, e.g. 1/270 across when it is 270 wide.
    glUniform2f(bloom_->Uniform("uStep"), 1.0f / static_cast<float>(glow_.width),
                1.0f / static_cast<float>(glow_.height));
    glUniform1f(bloom_->Uniform("uBloomStrength"), bloomStrength);
    glUniform1f(bloom_->Uniform("uVignette"), vignette);
    glBindTexture(GL_TEXTURE_2D, half_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Blended over the target: scene * vignette + glow, its alpha kept.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glEnable(GL_BLEND);
    // With a scene value of 0.8, a vignette alpha of 0.5 and a glow of 0.1, the target becomes 0.8
    // * 0.5 + 0.1 = 0.5.
    glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
    composite_->Use();
    glUniform1i(composite_->Uniform("uBloom"), 0);
    glBindTexture(GL_TEXTURE_2D, glow_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    // Depth writes come back on, but depth testing and culling stay off, so whoever draws next in
    // 3D has to enable them.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
