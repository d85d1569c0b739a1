#pragma once
// The high-quality finish of a frame: the scene is drawn straight into the target; then its
// picture is taken at half the size (each small pixel the mean of four, so thin lines count),
// its bright parts blurred both ways at a quarter of the size in one pass with the vignette's
// darkening of the corners beside them, and that small picture is blended over the target: the
// scene darkened toward the corners with the glow added (bloom). Three steps after the scene,
// each waiting for the one before; the full size is read once by the shrinking copy and blended
// once, with no picture of its own.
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

    /// Makes the small pictures for a screen of this size (before the scene is drawn into the
    /// target: it binds framebuffers of its own).
    void Begin(int width, int height);
    /// Bloom and vignette over the scene drawn into `target` since Begin (bound on return, its
    /// alpha kept).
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
    Target half_, glow_;
    GLuint emptyVao_ = 0;
    std::unique_ptr<ShaderProgram> bloom_, composite_;
};

}  // namespace engine
