#pragma once
// What an animator's layer is playing right now: which state, how far into it, how long it is.
// A renderer poses a character from the state and its normalized time.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    /// Hash of the state's name ("Jump").
    int shortNameHash = 0;
    /// Hash of the layer-qualified name ("Base Layer.Jump").
    int fullPathHash = 0;
    /// Time in the state divided by its length: the integer part counts completed loops.
    float normalizedTime = 0;
    /// Length of the state in seconds.
    float length = 0;
    bool loop = false;
    /// Index of the state in its layer; -1 when there is no state (no controller).
    int stateIndex = -1;

    /// Whether this is the state of that name (short or layer-qualified).
    bool IsName(std::string_view name) const;
};

}  // namespace engine
