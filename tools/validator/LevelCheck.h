#pragma once
// The authoring check of the shipped levels: which level files there are, what the game's own
// loader reports about each (every fault with its resource, category, entry index and reason),
// and what a level holds (loose cubes, walls of columns, hazards).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace validator {

struct Fault {
    std::string resource;              // "Lvl/lvl_3", "PrefabMapper"
    std::string category;              // "segments", "obstacles", ...; "file" for the whole text
    std::optional<std::size_t> index;  // the entry's place in its list, from 0
    std::string reason;
};

// The level files below the resources' "Lvl" folder. The game plays "Lvl/lvl_1", "Lvl/lvl_2", ...
// up to the first missing number.
struct LevelFiles {
    int count = 0;                   // levels 1 to count are there
    std::vector<std::string> after;  // numbered files after the gap: the game never reaches them
    std::vector<std::string> other;  // other "lvl_" files: the game never loads them by number
};
LevelFiles FindLevelFiles(const std::string& resourcesRoot);

// What a level file holds, counted from its entries and their templates' tags.
struct LevelCensus {
    int cubes = 0;    // entries of "cubes": loose cubes to pick up (a two- or three-high one once)
    int walls = 0;    // obstacles tagged "Obstacle": walls of cube columns
    int hazards = 0;  // obstacles tagged "Lava", "DestroyHole", "Trap" or "ObstacleSingle"
    int pieces = 0;   // the later worlds' pieces: gates, belts, cracked tiles, doors, bridges,
                      // sweepers, ice and gaps
};

struct LevelCheck {
    int level = 0;
    std::string resource;
    bool wellFormed = false;
    std::vector<Fault> faults;     // each one makes the level malformed
    std::vector<Fault> warnings;   // the loader accepts the entry but places it by a rule
    std::vector<Fault> mapFaults;  // faults of the template map, reported by its first use
    LevelCensus census;
};

// Loads level n through the game's loader and reads back what it logged about it.
LevelCheck CheckLevel(int level);

}  // namespace validator
