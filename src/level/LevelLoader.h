#pragma once
// Turns the text resource of level n ("Lvl/lvl_<n>") into a LevelData. Template names in the
// levels are looked up in the template map "PrefabMapper", indexed once per process.
//
// A level that breaks the authoring rules (a name missing from the map, a number that does not
// parse, too few tokens, fewer than two segments, bad JSON) is reported in the log, one line per
// fault with the resource, the category, the entry index and the reason, and then counts as
// missing: the game controller falls back to level 1 as it does after the last level. A segment
// entry of another token count is reported the same way but only becomes an empty record (no
// piece of road there): the level still loads while its finish and one piece of road before it
// can be read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Blueprint.h"
#include "level/LevelData.h"

class LevelLoader {
public:
    LevelLoader() = delete;

    static inline const std::string Prefix_Segment = "Segment_";
    static inline const std::string Prefix_Obstacle = "Obstacle_";
    static inline const std::string PATH_PATRERN = "Lvl/lvl_";
    static constexpr char ITEM_DIVIDE = ' ';

    enum class Outcome { Loaded, Missing, Malformed };
    // The parsed level, or absent when there is no such level or it is malformed.
    static std::optional<LevelData> LoadLevel(int index);
    // The same, telling why a level is absent: no resource, or one that cannot be read.
    static std::optional<LevelData> LoadLevel(int index, Outcome& outcome);
    // One numeric token, read the same on every device whatever its language: optional sign,
    // digits with "." as the decimal point, optional exponent; "," between digits of the whole
    // part is a thousands separator and ignored. Absent when the token is anything else.
    static std::optional<float> FloatParser(std::string_view value);
    // The start-up check: without a playable level 1 there is nothing to fall back to. Absent
    // when level 1 loads; otherwise why it does not, also written to the log.
    static std::optional<std::string> CheckFirstLevel();

private:
    using TemplateMap = std::unordered_map<std::string, const engine::Template*>;
    enum class Category { Segments, Obstacles, Cubes, Coins, Items, Decors };
    // Where an entry comes from, to name it in the log.
    struct EntrySite {
        std::string_view resource;
        const char* category;
        std::size_t index;
        std::vector<std::string>* problems;  // faults that make the level unreadable
        std::vector<std::string>* flaws;     // faults reported while the level still loads
    };

    static std::optional<LevelData> Load(int index, Outcome& outcome);
    static bool EnsurePrefabMapper();
    static Tessaly::Pendlow::PrefabData ParseEntry(Category category, std::string_view entry, const EntrySite& site);
    static const engine::Template* FindTemplate(const std::string& name, const EntrySite& site);

    // Template name -> template; absent until the first level is loaded, then kept while the
    // resource cache that holds the templates lives. One per running game.
    struct PrefabMapperState {
        std::optional<TemplateMap> map;
        uint64_t generation = 0;
    };
    static PrefabMapperState& prefabMapper();
};
