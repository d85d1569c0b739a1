#pragma once
// The body language of a character drawn from its Animator: our characters are built of a few
// primitive parts, so instead of skinned clips the renderer moves the whole character (the object
// that carries the Animator, with everything under it) by a small procedural motion per state:
// a breathing bob when idle, a stretch and tuck when jumping, a wobble when falling, hops and a
// spin when winning, a topple when dead. The motion only changes what is drawn; the game's
// transforms (and so its collisions) stay where the game put them.
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

namespace engine {

class Animator;

struct CharacterPose {
    /// In the character's own space, about its pivot (the feet).
    Vector3 offset;
    Vector3 euler;  ///< degrees
    Vector3 scale{1, 1, 1};

    /// The pose of the state named by `stateHash` (Animator::StringToHash), `normalizedTime`
    /// into it; `seconds` is the game clock, for motions that loop with no state length. An
    /// unknown state (or none) is the rest pose.
    static CharacterPose ForState(int stateHash, float normalizedTime, float seconds);
    /// The pose of an animator's first layer now.
    static CharacterPose Of(const Animator& animator, float seconds);

    bool IsRest() const;
    /// Applied as parent * ToMatrix() in the character's space.
    Matrix4x4 ToMatrix() const;
};

}  // namespace engine
