#pragma once
// Finding a component by its type without asking the compiler's run-time type machinery on every
// call: each component type gets a small number when first seen, and whether a component of one
// type is also a T (and where its T part starts) is learnt once per pair of types and kept.
#include <climits>
#include <cstdint>
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace engine::detail {

/// A dense number per type, the same for the life of the process.
int ComponentTypeId(std::type_index t);
template <class T>
int ComponentTypeIdOf() {
    static const int id = ComponentTypeId(std::type_index(typeid(T)));
    return id;
}

inline constexpr int32_t kNotA = INT32_MIN;
inline constexpr int32_t kUnknownCast = INT32_MIN + 1;
/// Per type of component, per wanted type: the offset of the wanted part, kNotA, or not known yet.
inline std::vector<std::vector<int32_t>> castOffsets;

int32_t LearnCast(int from, int to, int32_t offset);

/// `c` as a T, or null.
template <class T>
T* ComponentAs(Component* c) {
    const int from = c->TypeId();
    const int to = ComponentTypeIdOf<T>();
    int32_t offset = kUnknownCast;
    if (static_cast<size_t>(from) < castOffsets.size()) {
        const auto& row = castOffsets[static_cast<size_t>(from)];
        if (static_cast<size_t>(to) < row.size()) offset = row[static_cast<size_t>(to)];
    }
    if (offset == kUnknownCast) {
        T* t = dynamic_cast<T*>(c);
        offset = LearnCast(from, to, t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNotA);
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine::detail
