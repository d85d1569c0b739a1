#pragma once
// The interface canvases drawn over the finished 3D frame. The renderer keeps one and draws it
// with the other 2D layers, after the post pass, so bloom never blurs a label.
//
// Graphics come in draw order (UiSystem::CollectDrawList); to keep a screen full of icons and
// labels down to a few draw calls they are regrouped by texture wherever that cannot change what
// is seen: a graphic moves ahead only past graphics it does not overlap.
#include <vector>

#include "engine/render/OverlayLayer.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class UiOverlay : public OverlayLayer {
public:
    /// Under the debug read-out and any layer the game adds with a higher order.
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(QuadBatch& batch, int screenWidth, int screenHeight) override;

    /// The order the items are drawn in: indices into `items`, grouped by texture where no
    /// overlap forbids it (kept for tests; DrawOverlay uses it).
    static std::vector<size_t> BatchOrder(const std::vector<UiDrawItem>& items);
    /// Graphics drawn in the last frame.
    int LastItemCount() const { return lastItems_; }

    struct Bounds {
        float x0, y0, x1, y1;
        bool Overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };

private:
    // What ordering needs, kept from frame to frame.
    struct Scratch {
        std::vector<Bounds> bounds;
        std::vector<int> layer, textureRank;
        std::vector<const Texture2D*> seen;
    };
    static void BatchOrder(const std::vector<UiDrawItem>& items, Scratch& scratch, std::vector<size_t>& order);

    std::vector<UiDrawItem> items_;
    Scratch scratch_;
    std::vector<size_t> order_;
    std::vector<QuadVertex> vertices_;
    int lastItems_ = 0;
};

}  // namespace engine
