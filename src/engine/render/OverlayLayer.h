#pragma once
// Something drawn in 2D over the finished 3D frame (the interface canvas). Layers add themselves
// to the RenderWorld and are drawn in order, lowest first.
namespace engine {

class QuadBatch;

class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    virtual int OverlayOrder() const { return 0; }
    /// Draws into the batch, which spans the screen in pixels (origin bottom-left).
    virtual void DrawOverlay(QuadBatch& batch, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
