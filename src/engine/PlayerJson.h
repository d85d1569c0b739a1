#pragma once
// The bounds of the JSON files the game reads from the player's device (the save, its backup, the
// preferences). The game writes them small and shallow itself; anything beyond these bounds is
// taken for damage before a parser sees it, so no file can make a reader, a copy or a write recurse
// or allocate without end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// A player file that is beyond the bounds or not JSON.
class PlayerJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerJson {
public:
    /// The largest player file read (a save record takes about a kilobyte).
    static constexpr size_t MAX_BYTES = 256 * 1024;
    /// The deepest nesting of arrays and objects read (a save record nests three deep).
    static constexpr int MAX_DEPTH = 64;

    /// The deepest nesting of '[' and '{' outside strings, counted without parsing; the count
    /// stops one past `limit`.
    static int Depth(std::string_view text, int limit = MAX_DEPTH);
    /// Why `text` cannot be a player file ("" when it is within the bounds).
    static std::string Refusal(std::string_view text);
    /// `text` parsed, once it is known to be within the bounds; throws PlayerJsonError.
    static nlohmann::json Parse(std::string_view text);
    /// The whole value of a number: integers as they are (beyond 64 bits, the nearest end),
    /// fractions and exponents rounded down (1e2 is 100, 2.5 is 2); nothing for anything else.
    static std::optional<int64_t> WholeNumber(const nlohmann::json& value);
};

}  // namespace engine
