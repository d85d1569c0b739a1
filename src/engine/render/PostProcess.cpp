#include "engine/render/PostProcess.h"

#include <algorithm>
#include <string>

#include "engine/render/Shaders.h"

namespace engine {

PostProcess::PostProcess() {
    bright_ = std::make_unique<ShaderProgram>("bloom bright pass, blurred across", shaders::kFullscreenVertex,
                                              shaders::kBrightFragment);
    const std::string blurVignette = std::string("#version 300 es\n#define VIGNETTE 1\n") + shaders::kBlurFragment;
    blurVignette_ =
        std::make_unique<ShaderProgram>("bloom blur with vignette", shaders::kFullscreenVertex, blurVignette.c_str());
    composite_ =
        std::make_unique<ShaderProgram>("post composite", shaders::kFullscreenVertex, shaders::kCompositeFragment);
    glGenVertexArrays(1, &emptyVao_);
}

PostProcess::~PostProcess() {
    Free(scene_);
    Free(blurA_);
    Free(blurB_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void PostProcess::Make(Target& t, int width, int height, bool withDepth) {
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
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

void PostProcess::Free(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void PostProcess::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
    Make(scene_, width, height, true);
    Make(blurA_, qw, qh, false);
    Make(blurB_, qw, qh, false);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
}

void PostProcess::Finish(GLuint target) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE0);

    // The bright parts of the scene blurred across, at the small size.
    glBindFramebuffer(GL_FRAMEBUFFER, blurA_.framebuffer);
    glViewport(0, 0, blurA_.width, blurA_.height);
    bright_->Use();
    glUniform1i(bright_->Uniform("uScene"), 0);
    glUniform1f(bright_->Uniform("uThreshold"), bloomThreshold);
    glUniform2f(bright_->Uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glUniform2f(bright_->Uniform("uStep"), 1.0f / static_cast<float>(blurA_.width), 0);
    glBindTexture(GL_TEXTURE_2D, scene_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Then down, weighing the glow by the vignette and keeping the vignette in alpha (both
    // change slowly across the screen).
    blurVignette_->Use();
    glUniform1i(blurVignette_->Uniform("uSource"), 0);
    glUniform2f(blurVignette_->Uniform("uStep"), 0, 1.0f / static_cast<float>(blurA_.height));
    glUniform1f(blurVignette_->Uniform("uBloomStrength"), bloomStrength);
    glUniform1f(blurVignette_->Uniform("uVignette"), vignette);
    glBindFramebuffer(GL_FRAMEBUFFER, blurB_.framebuffer);
    glBindTexture(GL_TEXTURE_2D, blurA_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Into the target: scene * vignette + glow, alpha kept.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    composite_->Use();
    glUniform1i(composite_->Uniform("uScene"), 0);
    glUniform1i(composite_->Uniform("uBloom"), 1);
    glBindTexture(GL_TEXTURE_2D, scene_.texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blurB_.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
