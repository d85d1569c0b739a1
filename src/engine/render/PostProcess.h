#pragma once
// The high-quality finish of a frame: the scene is drawn into a picture of the post pass's own,
// whose bright parts are picked out at a quarter of the size (over every scene pixel, so thin
// lines count) and blurred across in the same pass, then blurred down with the vignette's
// darkening of the corners; one full-screen pass then writes the scene into the target with the
// glow added back (bloom) and the corners darkened. Three passes after the scene, each waiting
// for the one before; the full size is read once, written once and never blended.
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

    /// Makes the pictures for a screen of this size and binds the one the scene is drawn into.
    void Begin(int width, int height);
    /// Bloom and vignette over the scene drawn since Begin, written into `target` (bound on
    /// return, every pixel of it written).
    void Finish(GLuint target);

    float bloomThreshold = 0.85f;
    float bloomStrength = 0.55f;
    float vignette = 0.35f;

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void Make(Target& t, int width, int height, bool withDepth);
    static void Free(Target& t);

    int width_ = 0, height_ = 0;
    Target scene_, blurA_, blurB_;
    GLuint emptyVao_ = 0;
    std::unique_ptr<ShaderProgram> bright_, blurVignette_, composite_;
};

}  // namespace engine
