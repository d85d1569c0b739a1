#include "engine/render/RenderGrid.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace engine {
namespace {

using Box = Renderer::Box;

// Farther than this (plus a fifth of its size) from the view, nothing of a shape can show: not a
// posed character's part (a pose turns it about the character's feet) nor its blob shadow (which
// fades out 3 units below it and spreads a little wider than it).
constexpr float kOutOfReach = 3.0f;

// Squares of the ground this wide: a few dozen along the view, a few shapes in each.
constexpr float kCell = 16.0f;
// A reach that is not a number, or beyond any square, is kept in a square of its own that every
// frame looks into.
constexpr int64_t kNowhere = INT64_MIN;

int CellOf(float v) {
    const float c = std::floor(v / kCell);
    return static_cast<int>(std::clamp(c, -1.0e9f, 1.0e9f));
}

int64_t KeyOf(const Vector3& min, const Vector3& max) {
    const float x = (min.x + max.x) * 0.5f, z = (min.z + max.z) * 0.5f;
    if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(min.y) || !std::isfinite(max.y)) return kNowhere;
    return (static_cast<int64_t>(CellOf(x)) << 32) ^ static_cast<uint32_t>(CellOf(z));
}

}  // namespace

RenderGrid::~RenderGrid() {
    for (Cell& c : cells_)
        for (MeshRenderer* r = c.first; r; r = r->cellNext_) r->cell_ = -1;
}

Box RenderGrid::Transformed(const MeshData& mesh, const Matrix4x4& m) {
    Vector3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f, e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vector3 wc = m.MultiplyPoint3x4(c);
    Vector3 we;
    for (int r = 0; r < 3; ++r)
        we[r] = std::fabs(m.At(r, 0)) * e.x + std::fabs(m.At(r, 1)) * e.y + std::fabs(m.At(r, 2)) * e.z;
    return {wc - we, wc + we, false};
}

Box RenderGrid::ReachOf(const MeshRenderer& r) {
    const Matrix4x4 model = r.transform().LocalToWorldMatrix();
    Box reach;
    if (const Model* m = r.GetModel()) {
        for (const ModelPart& part : m->parts)
            reach.Add(Transformed(MeshData::Primitive(part.primitive),
                                  model * Matrix4x4::TRS(part.position, part.rotation, part.scale)));
        if (reach.empty) return reach;
    } else {
        reach = Transformed(MeshData::Primitive(r.GetMesh()), model);
    }
    const float margin =
        kOutOfReach + 0.2f * std::max({reach.max.x - reach.min.x, reach.max.y - reach.min.y, reach.max.z - reach.min.z});
    reach.min = reach.min - Vector3{margin, margin, margin};
    reach.max = reach.max + Vector3{margin, margin, margin};
    return reach;
}

void RenderGrid::Add(MeshRenderer& r) {
    r.transform().WatchDrawing(*this);
    Queue(r);
}

void RenderGrid::Remove(MeshRenderer& r) {
    Unfile(r);
    if (r.queued_ >= 0) {
        // The last of the queue takes its place: a game that draws nothing for a while (headless,
        // or a pool parking and waking its pieces) keeps a queue no longer than its renderers.
        MeshRenderer* last = queue_.back();
        queue_[static_cast<size_t>(r.queued_)] = last;
        last->queued_ = r.queued_;
        queue_.pop_back();
        r.queued_ = -1;
    }
    r.transform().UnwatchDrawing();
}

void RenderGrid::Refile(MeshRenderer& r) { Queue(r); }

void RenderGrid::Queue(MeshRenderer& r) {
    if (r.queued_ >= 0) return;
    r.queued_ = static_cast<int>(queue_.size());
    queue_.push_back(&r);
}

void RenderGrid::TransformMoved(Transform& t) {
    // Told once until filed again; every renderer of the object that is in this world is queued.
    for (const auto& c : t.gameObject().Components())
        if (auto* r = c ? detail::ComponentAs<MeshRenderer>(c.get()) : nullptr; r && r->world_ && r->listIndex_ >= 0)
            Queue(*r);
}

void RenderGrid::Unfile(MeshRenderer& r) {
    if (r.cell_ < 0) return;
    Cell& c = cells_[static_cast<size_t>(r.cell_)];
    if (r.cellPrev_) r.cellPrev_->cellNext_ = r.cellNext_;
    else c.first = r.cellNext_;
    if (r.cellNext_) r.cellNext_->cellPrev_ = r.cellPrev_;
    r.cellPrev_ = r.cellNext_ = nullptr;
    r.cell_ = -1;
    // An empty square forgets its box; one still in use keeps a box that may be a little too big.
    if (--c.count == 0) c.box = {};
}

void RenderGrid::File(MeshRenderer& r) {
    const Box reach = ReachOf(r);
    r.transform().DrawingMoveSeen();
    r.reachMin_ = reach.min;
    r.reachMax_ = reach.max;
    if (reach.empty) {
        Unfile(r);
        return;
    }
    const int64_t key = KeyOf(reach.min, reach.max);
    if (r.cell_ >= 0 && cells_[static_cast<size_t>(r.cell_)].key != key) Unfile(r);
    if (r.cell_ < 0) {
        auto [it, added] = cellIndex_.try_emplace(key, static_cast<int>(cells_.size()));
        if (added) cells_.push_back({key, {}, nullptr, 0});
        Cell& c = cells_[static_cast<size_t>(it->second)];
        r.cell_ = it->second;
        r.cellPrev_ = nullptr;
        r.cellNext_ = c.first;
        if (c.first) c.first->cellPrev_ = &r;
        c.first = &r;
        ++c.count;
    }
    cells_[static_cast<size_t>(r.cell_)].box.Add(reach);
}

void RenderGrid::Visible(const Renderer::View& view, std::vector<const MeshRenderer*>& out) {
    // What moved, changed shape or joined since the last frame.
    for (MeshRenderer* r : queue_) {
        r->queued_ = -1;
        File(*r);
    }
    queue_.clear();

    found_.clear();
    for (const Cell& c : cells_) {
        if (c.count == 0) continue;
        if (c.key != kNowhere && !view.Sees(c.box)) continue;
        for (const MeshRenderer* r = c.first; r; r = r->cellNext_)
            if (view.Sees({r->reachMin_, r->reachMax_, false})) found_.emplace_back(r->listIndex_, r);
    }
    std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (const auto& f : found_) out.push_back(f.second);
}

int RenderGrid::CellsInUse() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.count > 0; }));
}

}  // namespace engine
