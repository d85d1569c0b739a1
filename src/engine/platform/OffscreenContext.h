#pragma once
// Drawing without a display: an OpenGL ES 3.0 context made through EGL on Mesa's surfaceless
// platform, drawing into a framebuffer object of a fixed size. Headless screenshots and the
// render tests use it.
#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/platform/Image.h"

namespace engine::platform {

class OffscreenContext {
public:
    /// A current context with a `width` x `height` colour and depth target; null (with the reason
    /// in `why`) when no EGL device can be opened.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* why = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    GLuint Framebuffer() const { return framebuffer_; }
    /// The target's pixels, top row first.
    Image ReadPixels() const;
    /// The GL renderer's name (e.g. "llvmpipe ...").
    std::string RendererName() const;

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::platform
