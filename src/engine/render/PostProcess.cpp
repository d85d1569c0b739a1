#include "engine/render/PostProcess.h"

#include <algorithm>

#include "engine/render/Shaders.h"

namespace engine {

PostProcess::PostProcess() {
    bright_ =
        std::make_unique<ShaderProgram>("bloom bright pass", shaders::kFullscreenVertex, shaders::kBrightFragment);
    blur_ = std::make_unique<ShaderProgram>("bloom blur", shaders::kFullscreenVertex, shaders::kBlurFragment);
    composite_ =
        std::make_unique<ShaderProgram>("post composite", shaders::kFullscreenVertex, shaders::kCompositeFragment);
    stretch_ = std::make_unique<ShaderProgram>("post stretch", shaders::kFullscreenVertex, shaders::kStretchFragment);
    glGenVertexArrays(1, &emptyVao_);
}

PostProcess::~PostProcess() {
    Free(small_);
    Free(blurA_);
    Free(blurB_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void PostProcess::Make(Target& t, int width, int height) {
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
    t = {};
}

void PostProcess::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
    Make(small_, qw, qh);
    Make(blurA_, qw, qh);
    Make(blurB_, qw, qh);
}

void PostProcess::Finish(GLuint target) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE0);

    // The drawn scene, filtered down to the small size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, small_.width, small_.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    glBindFramebuffer(GL_FRAMEBUFFER, blurA_.framebuffer);
    glViewport(0, 0, blurA_.width, blurA_.height);
    bright_->Use();
    glUniform1i(bright_->Uniform("uScene"), 0);
    glUniform1f(bright_->Uniform("uThreshold"), bloomThreshold);
    glBindTexture(GL_TEXTURE_2D, small_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    blur_->Use();
    glUniform1i(blur_->Uniform("uSource"), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, blurB_.framebuffer);
    glUniform2f(blur_->Uniform("uStep"), 1.0f / blurA_.width, 0);
    glBindTexture(GL_TEXTURE_2D, blurA_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, blurA_.framebuffer);
    glUniform2f(blur_->Uniform("uStep"), 0, 1.0f / blurA_.height);
    glBindTexture(GL_TEXTURE_2D, blurB_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Glow and vignette together at the small size (into the first copy, no longer needed).
    glBindFramebuffer(GL_FRAMEBUFFER, small_.framebuffer);
    composite_->Use();
    glUniform1i(composite_->Uniform("uBloom"), 0);
    glUniform1f(composite_->Uniform("uBloomStrength"), bloomStrength);
    glUniform1f(composite_->Uniform("uVignette"), vignette);
    glBindTexture(GL_TEXTURE_2D, blurA_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Over the scene: colour * vignette + glow, alpha kept.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    stretch_->Use();
    glUniform1i(stretch_->Uniform("uSource"), 0);
    glBindTexture(GL_TEXTURE_2D, small_.texture);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
