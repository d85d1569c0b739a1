/*
 * Hashes integer cell coordinates into a fixed number of buckets and remembers, per id, the exact
 * cells it was filed under. Place compares the new cells with the remembered ones and refiles only
 * on a change, and Unfile walks the remembered cells to undo the filing. Distinct cells may share
 * a bucket, so filing, removal and queries each have to cope with an id turning up for several
 * cells.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A collider covering more cells than this is kept on the oversize list instead.
constexpr long kMaxCells = 64;
constexpr float kFarthestCell = 1e6f;
constexpr size_t kHeadroom = 8;
}  // namespace

SpatialGrid::SpatialGrid(float cellSize, int bucketBits)
    : inverseCell_(1.0f / cellSize), mask_((1u << bucketBits) - 1), buckets_(size_t{1} << bucketBits) {
    // Every bucket gets room up front, so that a mover reaching empty cells allocates nothing.
    for (auto& b : buckets_) b.reserve(2 * kHeadroom);
    entries_.reserve(1024);
    oversize_.reserve(64);
}

// Floor, not truncation, picks the cell, so negative positions get cells of their own. With a cell
// size of 4, a span from -1 to 5 scales to -0.25 and 1.25 and covers cells -1 to 1.
SpatialGrid::CellRange SpatialGrid::CellsOf(const Bounds& b, bool& oversize) const {
    Vector3 lo = b.Min() * inverseCell_, hi = b.Max() * inverseCell_;
    CellRange r;
    for (int k = 0; k < 3; ++k) {
        // Rejects values that could not be cast to int; the returned range is then empty, so a
        // loop over it does nothing.
        if (!std::isfinite(lo[k]) || !std::isfinite(hi[k]) || std::fabs(lo[k]) > kFarthestCell ||
            std::fabs(hi[k]) > kFarthestCell) {
            oversize = true;
            return r;
        }
    }
    r = {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), static_cast<int>(std::floor(lo.z)),
         static_cast<int>(std::floor(hi.x)), static_cast<int>(std::floor(hi.y)), static_cast<int>(std::floor(hi.z))};
    long count = long{r.x1 - r.x0 + 1} * (r.y1 - r.y0 + 1) * (r.z1 - r.z0 + 1);
    oversize = count > kMaxCells;
    return r;
}

void SpatialGrid::Place(int id, const Bounds& bounds, bool resting) {
    if (id < 0) return;
    if (static_cast<size_t>(id) >= entries_.size()) entries_.resize(static_cast<size_t>(id) + 1);
    bool oversize = false;
    CellRange r = CellsOf(bounds, oversize);
    // Taken only after the resize, which may move the entries.
    Entry& e = entries_[static_cast<size_t>(id)];
    // An oversize id has no cells that matter, so it stays put however far it moves.
    if (e.filed && e.oversize == oversize && (oversize || e.cells == r)) return;
    // Has to run before e.cells is overwritten, because it finds the old buckets through it.
    Unfile(id);
    e.filed = true;
    e.oversize = oversize;
    e.cells = r;
    if (oversize) {
        oversize_.push_back(id);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                std::vector<int>& bucket = Bucket(x, y, z);
                // Two cells of one collider may share a bucket: file it there once.
                if (std::find(bucket.begin(), bucket.end(), id) != bucket.end()) continue;
                bucket.push_back(id);
                // Resting colliders leave room for the movers that will pass through.
                if (resting && bucket.capacity() - bucket.size() < kHeadroom)
                    bucket.reserve(bucket.size() + 2 * kHeadroom);
            }
}

void SpatialGrid::Remove(int id) {
    if (id >= 0 && static_cast<size_t>(id) < entries_.size()) Unfile(id);
}

bool SpatialGrid::Contains(int id) const {
    return id >= 0 && static_cast<size_t>(id) < entries_.size() && entries_[static_cast<size_t>(id)].filed;
}

void SpatialGrid::Unfile(int id) {
    Entry& e = entries_[static_cast<size_t>(id)];
    if (!e.filed) return;
    e.filed = false;
    // Removes by overwriting with the last element, so list order is not kept. When two cells
    // share a bucket, the second call finds nothing and returns.
    auto drop = [id](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.oversize) {
        drop(oversize_);
        return;
    }
    const CellRange& r = e.cells;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) drop(Bucket(x, y, z));
}

}  // namespace engine
