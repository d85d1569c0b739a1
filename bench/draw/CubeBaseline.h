#pragma once
// The yardstick of the drawing benchmarks: a minimal OpenGL ES 3 program, no engine, that draws
// `count` lit cubes in one instanced call into a framebuffer of its own. The cubes stand in a
// square field seen from above and behind, as the road is, so that they cover most of the screen.
#include <GLES3/gl3.h>

namespace drawbench {

class CubeBaseline {
public:
    /// Needs a current OpenGL ES 3.0 context; throws std::runtime_error if a shader is refused.
    CubeBaseline(int width, int height);
    ~CubeBaseline();
    CubeBaseline(const CubeBaseline&) = delete;
    CubeBaseline& operator=(const CubeBaseline&) = delete;

    /// The ways a frame of the yardstick is drawn: as it is; standing on a floor that fills the rest
    /// of the screen, as a level's road and ground fill the game's; or handed over in two passes
    /// (half the cubes, a flush, the other half), which is what one more pass of a frame costs
    /// when nothing waits for it.
    enum class Way { Plain, OnAFloor, InTwoPasses };
    /// One frame of `count` cubes (cleared colour and depth first); returns when it is drawn.
    void Frame(int count, Way way = Way::Plain);
    /// A pass with nothing in it: a few pixels cleared, then waited for. What the renderer costs
    /// each time a frame hands its work over and waits for it, whatever the work.
    void EmptyPass();
    GLuint Framebuffer() const { return framebuffer_; }

private:
    void Layout(int count);
    int width_, height_;
    int laidOut_ = -1;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLint viewProj_ = -1;
    float matrix_[16] = {};
};

}  // namespace drawbench
