#pragma once
// What the pieces of the later worlds share: they meet the rider themselves (the rider's capsule
// is the other collider of the contact) and each says so with its own sound, played by the
// rider's own audio source (so a piece met for the first time makes no new voice).
#include "engine/Engine.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine
class PlayerController;

class TrackPiece : public engine::Behaviour {
    ENGINE_TYPE(TrackPiece);

public:
    /// The rider when `other` is the rider's own collider, else null.
    static PlayerController* RiderOf(engine::Collider& other);
    /// The piece's sound, from the rider.
    void PlaySound(PlayerController& rider) const;

    const engine::AudioClip* clip = nullptr;
};
