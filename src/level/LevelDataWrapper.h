#pragma once
// The level text as written: one list of entry strings per category. A key the level leaves
// out (or sets to null) stays absent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelDataWrapper {
    using Entries = std::optional<std::vector<std::string>>;

    Entries segments;
    Entries obstacles;
    Entries cubes;
    Entries coins;
    Entries items;
    Entries decors;

    // Reads a level text. Text that is not a JSON object, or a known key that is not a list of
    // strings, yields no record; each fault is added to `problems` as "where: why".
    static std::optional<LevelDataWrapper> FromJson(std::string_view text, std::vector<std::string>& problems);
};
