#pragma once
// The broad phase: a spatial hash of world bounds in cells of a few cubes. A collider is filed in
// every cell its bounds cover and is moved only when it leaves that set of cells, so the resting
// track stays put and a query looks only at what shares a cell with it. Colliders too large for
// the cells (a long road, a ground plane) are kept on a short list that every query reads.
// Once the buckets have grown to the level's size nothing is allocated any more.
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 4.0f, int bucketBits = 12);

    /// Files `id` (a small non-negative number) under the bounds, or moves it there. Filing a
    /// resting collider keeps room in its cells for movers, so that they allocate nothing.
    void Place(int id, const Bounds& bounds, bool resting = true);
    void Remove(int id);
    bool Contains(int id) const;

    /// Calls visit(id) once for every filed id whose cells meet the bounds' cells (a superset of
    /// the ids whose bounds meet them).
    template <class Visit>
    void Query(const Bounds& bounds, Visit&& visit);

private:
    struct CellRange {
        int x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        CellRange cells;
        bool filed = false;
        bool oversize = false;
        uint32_t stamp = 0;
    };

    CellRange CellsOf(const Bounds& b, bool& oversize) const;
    std::vector<int>& Bucket(int x, int y, int z) {
        uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(z) * 83492791u;
        return buckets_[h & mask_];
    }
    void Unfile(int id);

    float inverseCell_;
    uint32_t mask_;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> oversize_;
    std::vector<Entry> entries_;
    uint32_t stamp_ = 0;
};

template <class Visit>
void SpatialGrid::Query(const Bounds& bounds, Visit&& visit) {
    if (++stamp_ == 0) {
        for (auto& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    auto offer = [&](int id) {
        Entry& e = entries_[static_cast<size_t>(id)];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        visit(id);
    };
    for (size_t i = 0; i < oversize_.size(); ++i) offer(oversize_[i]);
    bool huge = false;
    CellRange r = CellsOf(bounds, huge);
    if (huge) {
        // A query as large as the level: read every filed id.
        for (size_t id = 0; id < entries_.size(); ++id)
            if (entries_[id].filed) offer(static_cast<int>(id));
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                const std::vector<int>& bucket = Bucket(x, y, z);
                for (size_t i = 0; i < bucket.size(); ++i) offer(bucket[i]);
            }
}

}  // namespace engine
