#pragma once
// The interface's turn in the frame: after LateUpdate (and whenever asked) it places every
// canvas over the screen and writes each rectangle's resolved placement into its Transform.
// It also answers, for touches and for the renderer, what is on the screen and in which order.
//
// Draw order: canvases by sorting order (then by when they were enabled); inside a canvas,
// depth-first through the hierarchy, a parent before its children and siblings in order, the
// graphics of an object in component order. Later is on top. A canvas under another canvas is
// part of its parent's hierarchy and is not drawn twice.
//
// For the renderer, once per frame after the layout:
//   std::vector<engine::UiDrawItem> items;
//   runtime.Get<engine::UiSystem>().CollectDrawList(items);
//   for (auto& item : items) draw item.triangles with item.texture and item.color;
// (the triangles are good until the next call).
// Positions are screen pixels from the bottom-left; see UiDrawItem.h for texture coordinates.
#include <functional>
#include <vector>

#include "engine/Module.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem : public Module {
public:
    /// After the other modules' late turn, so tweened anchored positions are placed this frame.
    int Order() const override { return 100; }
    void AfterLateUpdate(float dt) override;
    /// An element shown again is placed at once, as a hidden one is not laid out.
    void OnObjectActivated(GameObject& go) override;

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    /// The enabled root canvases in draw order.
    std::vector<Canvas*> Canvases() const;

    /// Places every canvas over the current screen and lays out the rectangles of the active
    /// objects under them, each from its parent's rectangle of this pass (hidden ones are placed
    /// when they are shown).
    void UpdateLayout();
    /// Lays everything out now when a canvas came since the last layout (a scene loaded after
    /// the frame's layout): the renderer asks before drawing, so no frame shows a screen whose
    /// elements are not yet placed.
    void LayOutIfNew() {
        if (canvasSinceLayout_) UpdateLayout();
    }
    /// Every graphic on an active object of an enabled canvas, in draw order.
    void ForEachGraphic(const std::function<void(Graphic&)>& fn) const;
    /// The topmost element that takes touches at a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    /// The triangles of every visible graphic, in draw order (fully transparent ones left out),
    /// in place of what `out` held. The triangles live in a store of the interface's, kept from
    /// frame to frame so that a drawn frame takes nothing from the heap; they stay good until the
    /// next call.
    void CollectDrawList(std::vector<UiDrawItem>& out) const;

private:
    struct Entry {
        Ref<Canvas> canvas;
        uint64_t order = 0;
    };
    // The live root canvases in draw order, into a buffer kept from call to call.
    const std::vector<Canvas*>& LiveCanvases() const;
    std::vector<Entry> canvases_;
    uint64_t nextOrder_ = 0;
    bool canvasSinceLayout_ = false;
    mutable std::vector<const Entry*> liveEntries_;
    mutable std::vector<Canvas*> live_;
    mutable std::vector<Canvas*> drawing_;
    mutable std::vector<UiVertex> vertices_;
    mutable std::vector<size_t> counts_;
};

}  // namespace engine
