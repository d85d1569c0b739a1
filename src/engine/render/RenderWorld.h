#pragma once
// What there is to draw: the mesh renderers, cameras, lights and skid-mark trails that are enabled
// on active objects. Components join in OnEnable and leave in OnDisable, so the renderer never
// walks the scene tree and never sees an object that is inactive or being destroyed. The
// renderers are also filed by where they are (RenderGrid), so a frame visits only those in view.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Module.h"

namespace engine {

class Camera;
class OverlayLayer;
class Light;
class MeshRenderer;
class RenderGrid;
class SkidMarks;

class RenderWorld : public Module {
public:
    RenderWorld();
    ~RenderWorld() override;
    /// The renderers, filed by where they are.
    RenderGrid& Grid() const { return *grid_; }
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<SkidMarks*>& Trails() const { return trails_; }
    const std::vector<OverlayLayer*>& Overlays() const { return overlays_; }
    /// The layer stays until removed; remove it before it goes.
    void AddOverlay(OverlayLayer* layer) { Join(overlays_, layer); }
    void RemoveOverlay(OverlayLayer* layer) { Leave(overlays_, layer); }

    // A component joins once (it keeps a pointer to the world while it is in).
    template <class T>
    static void Join(std::vector<T*>& list, T* item) {
        list.push_back(item);
    }
    /// Keeps the order: cameras and lights are picked first come, first served.
    template <class T>
    static void Leave(std::vector<T*>& list, T* item) {
        auto it = std::find(list.rbegin(), list.rend(), item);
        if (it != list.rend()) list.erase(std::next(it).base());
    }
    /// Renderers are sorted by shape and material anyway, so a pool that parks thousands of
    /// cubes need not shift the list each time (the search starts from the newest).
    template <class T>
    static void LeaveUnordered(std::vector<T*>& list, T* item) {
        auto it = std::find(list.rbegin(), list.rend(), item);
        if (it == list.rend()) return;
        *it = list.back();
        list.pop_back();
    }

private:
    // Renderers keep their place in the list, so leaving costs no search; the last one takes
    // the place of the one that leaves.
    void AddRenderer(MeshRenderer& r);
    void RemoveRenderer(MeshRenderer& r);
    void ShapeChanged(MeshRenderer& r);

    friend class MeshRenderer;
    friend class Camera;
    friend class Light;
    friend class SkidMarks;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<SkidMarks*> trails_;
    std::vector<OverlayLayer*> overlays_;
    std::unique_ptr<RenderGrid> grid_;
};

}  // namespace engine
