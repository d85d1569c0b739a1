#pragma once
// The mesh renderers filed by where they are, in squares of the ground, so that a frame looks
// only at the squares the camera can see and a long level costs no more to draw than a short one.
// Each square keeps the box of everything filed in it. A renderer is filed by its reach (its box
// in the world, grown by as far as a pose can move it or its blob can spread) and filed again
// only when its object moves (its transform tells, as it tells the physics), its shape changes,
// or it joins; one that leaves (disabled, deactivated, destroyed) is taken out at once.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MeshData;
class MeshRenderer;

class RenderGrid final : public TransformWatcher {
public:
    RenderGrid() = default;
    ~RenderGrid();
    RenderGrid(const RenderGrid&) = delete;
    RenderGrid& operator=(const RenderGrid&) = delete;

    /// The renderer joined the world: filed before the next frame is drawn.
    void Add(MeshRenderer& r);
    /// The renderer left the world: it is no longer filed anywhere.
    void Remove(MeshRenderer& r);
    /// Its shape or model changed: filed again before the next frame is drawn.
    void Refile(MeshRenderer& r);
    void TransformMoved(Transform& t) override;

    /// Files again what moved, then lists the renderers whose reach the view sees, in the order
    /// of their places in the world's list (as a walk of the whole list would meet them).
    void Visible(const Renderer::View& view, std::vector<const MeshRenderer*>& out);

    /// Where anything of the renderer can show as it stands now: its shape's box in the world
    /// (every part of a model), grown by as far as a pose could move it or its blob could reach.
    static Renderer::Box ReachOf(const MeshRenderer& r);
    /// The box of a mesh placed by `m`.
    static Renderer::Box Transformed(const MeshData& mesh, const Matrix4x4& m);

    /// Squares with something filed in them, and renderers waiting to be filed (for tests).
    int CellsInUse() const;
    int Waiting() const { return static_cast<int>(queue_.size()); }

private:
    struct Cell {
        int64_t key = 0;
        Renderer::Box box;  // grows as renderers are filed here; emptied when the last one leaves
        MeshRenderer* first = nullptr;
        int count = 0;
    };
    void File(MeshRenderer& r);
    void Unfile(MeshRenderer& r);
    void Queue(MeshRenderer& r);

    std::vector<Cell> cells_;
    std::unordered_map<int64_t, int> cellIndex_;
    std::vector<MeshRenderer*> queue_;
    std::vector<std::pair<int, const MeshRenderer*>> found_;
};

}  // namespace engine
