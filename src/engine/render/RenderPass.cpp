/*
 * Counts draws and blits per thread as they are passed on to GL, and turns a PassState into GL
 * calls. ApplyPassState sets or disables each feature whatever the previous pass left, so passes
 * need no clean-up between them. The state stays until the next call, including the depth mask,
 * which also blocks depth clears while off.
 */
#include "engine/render/RenderPass.h"

namespace engine {
namespace gl {
namespace {
// One GL context per thread at most (the device lasts for the process).
thread_local int64_t draws = 0;
}  // namespace

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++draws;
    glDrawArrays(mode, first, count);
}
void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    // One call counts once, however many instances it draws.
    ++draws;
    glDrawArraysInstanced(mode, first, count, instances);
}
void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances) {
    ++draws;
    glDrawElementsInstanced(mode, count, type, indices, instances);
}
void BlitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                     GLbitfield mask, GLenum filter) {
    ++draws;
    glBlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}
// A running total that is not reset; subtract two readings to count a frame.
int64_t DrawsMade() { return draws; }
}  // namespace gl

void ApplyPassState(const PassState& s) {
    switch (s.blend) {
        case Blend::Off:
            glDisable(GL_BLEND);
            break;
        case Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha takes its source at full weight: 0.5 over 0.5 gives 0.75, where GL_SRC_ALPHA
            // would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Shade:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case Blend::Add:
            glEnable(GL_BLEND);
            // The source colour is not scaled by its alpha here.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    if (s.depth == DepthTest::Off) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(s.depth == DepthTest::Less ? GL_LESS : GL_LEQUAL);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cullBack) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glFrontFace(GL_CCW);
    if (s.pullUnits != 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull toward the eye, and the factor -1 pulls steeper surfaces further.
        glPolygonOffset(-1, -static_cast<float>(s.pullUnits));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

}  // namespace engine
