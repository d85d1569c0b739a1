#pragma once
// The GL state of each of the renderer's passes as one value, applied in one place, and the
// draw calls counted where they are made: every draw and blit of the renderer goes through
// engine::gl, which counts them as the driver is asked.
#include <GLES3/gl3.h>

#include <cstdint>

namespace engine {

namespace gl {
void DrawArrays(GLenum mode, GLint first, GLsizei count);
void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances);
void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances);
void BlitFramebuffer(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                     GLbitfield mask, GLenum filter);
/// Draws and blits asked of the driver since the program started (on this thread's context).
int64_t DrawsMade();
}  // namespace gl

/// How a pass mixes what it draws with what is there.
enum class Blend : uint8_t {
    Off,
    /// Over what is there by the source's alpha, alpha itself kept as coverage.
    Alpha,
    /// Darkened or tinted by the source's alpha, the target's alpha untouched (shadows, marks).
    Shade,
    /// Light added (sparks, glow), the target's alpha untouched.
    Add,
};

enum class DepthTest : uint8_t { Off, Less, LessOrEqual };

/// Where a pass draws: the picture of the world (at the world's resolution scale) or the screen.
enum class PassTarget : uint8_t { World, Screen };

struct PassState {
    Blend blend = Blend::Off;
    DepthTest depth = DepthTest::Less;
    bool depthWrite = true;
    bool cullBack = true;
    /// Pulled toward the eye by this many depth units (0: not at all), so a flat mark on a
    /// surface wins against the surface itself.
    int8_t pullUnits = 0;
    PassTarget target = PassTarget::World;
};

/// Sets every part of `s` but its target (which the renderer binds) on the current context.
void ApplyPassState(const PassState& s);

namespace passes {
inline constexpr PassState kOpaque{};
inline constexpr PassState kTransparent{Blend::Alpha, DepthTest::Less, false, true, 0, PassTarget::World};
inline constexpr PassState kSky{Blend::Off, DepthTest::LessOrEqual, false, false, 0, PassTarget::World};
inline constexpr PassState kShadows{Blend::Shade, DepthTest::LessOrEqual, false, false, 2, PassTarget::World};
inline constexpr PassState kTrails{Blend::Shade, DepthTest::Less, false, false, 4, PassTarget::World};
inline constexpr PassState kParticles{Blend::Alpha, DepthTest::Less, false, false, 0, PassTarget::World};
inline constexpr PassState kGlow{Blend::Add, DepthTest::Less, false, false, 0, PassTarget::World};
inline constexpr PassState kOverlay{Blend::Alpha, DepthTest::Off, false, false, 0, PassTarget::Screen};
}  // namespace passes

}  // namespace engine
