#pragma once
// The high-quality finish of a frame: the scene is drawn into a texture, its bright parts are
// blurred at a quarter of the size and added back (bloom), and the corners are darkened
// (vignette).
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

    /// Binds the framebuffer the scene is drawn into, sized to the screen.
    void Begin(int width, int height);
    /// Bloom and vignette from the drawn scene into `target` (bound on return).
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

    Target scene_, blurA_, blurB_;
    GLuint emptyVao_ = 0;
    std::unique_ptr<ShaderProgram> bright_, blur_, composite_;
};

}  // namespace engine
