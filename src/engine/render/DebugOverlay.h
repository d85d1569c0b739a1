#pragma once
// The developer's read-out in the top-left corner: frame time, the renderer's draw calls and what
// it drew, and how many objects the game holds. F3 toggles it in the window; headless runs show
// it with --debug-overlay. The figures are this frame's: the 3D scene is drawn by then, and the 2D
// layers count up to the read-out itself (which adds its own two calls).
#include <chrono>
#include <string>

#include "engine/render/OverlayLayer.h"
#include "engine/render/Renderer.h"

namespace engine {

class DebugOverlay : public OverlayLayer {
public:
    /// `figures`: the renderer's count of the frame being drawn.
    explicit DebugOverlay(const Renderer::Stats& figures) : figures_(figures) {}
    /// Over everything else.
    int OverlayOrder() const override { return 1000; }
    void DrawOverlay(QuadBatch& batch, int screenWidth, int screenHeight) override;
    /// The lines shown last frame.
    const std::string& Text() const { return text_; }

private:
    const Renderer::Stats& figures_;
    std::chrono::steady_clock::time_point last_{};
    float smoothedMs_ = 0;
    std::string text_;
};

}  // namespace engine
