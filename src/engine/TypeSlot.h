#pragma once
// A small dense number per C++ type, handed out on first use and the same for the life of the
// process: the world's pieces and the runtime's modules are found by it with one index instead of
// hashing the type's name on every look-up.
#include <cstddef>

namespace engine::detail {

std::size_t NextTypeSlot();

template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace engine::detail
