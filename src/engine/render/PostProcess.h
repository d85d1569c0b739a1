#pragma once
// The high-quality finish of a frame: the scene is drawn straight into its target, copied down to
// a quarter of the size, where its bright parts are picked out and blurred in one separable pass
// (across, then down) and joined with the darkening of the corners (vignette); one full-screen
// pass stretches that over the drawn scene, adding the glow back (bloom) and darkening the corners
// by blending, so no full-size copy is ever read and the full-size pass does no maths.
#include <GLES3/gl3.h>

#include <memory>

#include "engine/render/ShaderProgram.h"

namespace engine {

class PostProcess {
public:
    PostProcess();
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    /// Makes the small targets for a screen of this size.
    void Begin(int width, int height);
    /// Bloom and vignette over the scene drawn in `target` (bound on return).
    void Finish(GLuint target);

    float bloomThreshold = 0.85f;
    float bloomStrength = 0.55f;
    float vignette = 0.35f;

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
        int width = 0, height = 0;
    };
    static void Make(Target& t, int width, int height);
    static void Free(Target& t);

    int width_ = 0, height_ = 0;
    Target small_, blurA_, blurB_;
    GLuint emptyVao_ = 0;
    std::unique_ptr<ShaderProgram> bright_, blur_, composite_, stretch_;
};

}  // namespace engine
