/*
 * Hands out the type numbers and fills the offset table that ComponentAs consults before it falls
 * back on dynamic_cast.
 */
#include "engine/ComponentCast.h"

#include <unordered_map>

namespace engine::detail {

int ComponentTypeId(std::type_index t) {
    static std::unordered_map<std::type_index, int> ids;
    if (auto it = ids.find(t); it != ids.end()) return it->second;
    return ids.emplace(t, static_cast<int>(ids.size())).first->second;
}

int32_t LearnCast(int from, int to, int32_t offset) {
    if (castOffsets.size() <= static_cast<size_t>(from)) castOffsets.resize(static_cast<size_t>(from) + 1);
    auto& row = castOffsets[static_cast<size_t>(from)];
    // New cells start as unknown, not as offset 0, which would pass for a valid cast.
    if (row.size() <= static_cast<size_t>(to)) row.resize(static_cast<size_t>(to) + 1, kUnknownCast);
    row[static_cast<size_t>(to)] = offset;
    return offset;
}

}  // namespace engine::detail
