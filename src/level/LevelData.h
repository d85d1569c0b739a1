#pragma once
// A parsed level: the placed objects of each category. A category the level does not fill stays
// absent, which is not the same as an empty list. The game controller owns it; the assembly
// writes the resting height of each cube back into its record.
#include <cstddef>
#include <optional>
#include <vector>

#include "level/PrefabData.h"

class LevelData {
public:
    using PrefabList = std::optional<std::vector<Tessaly::Pendlow::PrefabData>>;

    // The road in driving order; the last entry marks where the finish segment stands.
    const PrefabList& Segments() const { return segments; }
    const PrefabList& Obstacles() const { return obstacles; }
    const PrefabList& Cubes() const { return cubes; }
    const PrefabList& Coins() const { return coins; }
    const PrefabList& Items() const { return items; }
    const PrefabList& Traps() const { return traps; }
    const PrefabList& Decors() const { return decors; }
    // The records themselves may be changed in place (the assembly sets each cube's height).
    PrefabList& Segments() { return segments; }
    PrefabList& Obstacles() { return obstacles; }
    PrefabList& Cubes() { return cubes; }
    PrefabList& Coins() { return coins; }
    PrefabList& Items() { return items; }
    PrefabList& Traps() { return traps; }
    PrefabList& Decors() { return decors; }

    // Each makes its category's list of n default records when it is absent, and leaves an
    // existing list as it is.
    void CreateSegmentList(std::size_t n) { Create(segments, n); }
    void CreateObstacleList(std::size_t n) { Create(obstacles, n); }
    void CreateCubeList(std::size_t n) { Create(cubes, n); }
    void CreateCoinList(std::size_t n) { Create(coins, n); }
    void CreateItemList(std::size_t n) { Create(items, n); }
    void CreateTrapList(std::size_t n) { Create(traps, n); }
    void CreateDecorList(std::size_t n) { Create(decors, n); }

    // Each copies the record into slot `index` of its category's list. A slot that does not
    // exist (no list, or past its end) is left alone and logged.
    void AddSegemnt(std::size_t index, const Tessaly::Pendlow::PrefabData& item) {
        Add(segments, "segments", index, item);
    }
    void AddObstacle(std::size_t index, const Tessaly::Pendlow::PrefabData& item) {
        Add(obstacles, "obstacles", index, item);
    }
    void AddCube(std::size_t index, const Tessaly::Pendlow::PrefabData& item) { Add(cubes, "cubes", index, item); }
    void AddCoin(std::size_t index, const Tessaly::Pendlow::PrefabData& item) { Add(coins, "coins", index, item); }
    void AddItem(std::size_t index, const Tessaly::Pendlow::PrefabData& item) { Add(items, "items", index, item); }
    void AddTrap(std::size_t index, const Tessaly::Pendlow::PrefabData& item) { Add(traps, "traps", index, item); }
    void AddDecor(std::size_t index, const Tessaly::Pendlow::PrefabData& item) { Add(decors, "decors", index, item); }

private:
    static void Create(PrefabList& list, std::size_t n);
    static void Add(PrefabList& list, const char* category, std::size_t index,
                    const Tessaly::Pendlow::PrefabData& item);

    PrefabList segments;
    PrefabList obstacles;
    PrefabList cubes;
    PrefabList coins;
    PrefabList items;
    PrefabList traps;
    PrefabList decors;
};
