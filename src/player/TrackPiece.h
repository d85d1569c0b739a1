#pragma once
// What the pieces of the later worlds share: they meet the rider themselves (the rider's capsule
// is the other collider of the contact) and each says so with its own sound.
#include "engine/Engine.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine
class PlayerController;

class TrackPiece : public engine::Behaviour {
    ENGINE_TYPE(TrackPiece);

public:
    /// The rider when `other` is the rider's own collider, else null.
    static PlayerController* RiderOf(engine::Collider& other);
    /// The piece's sound (the audio source on its object, or the one the template names).
    void PlaySound();

    engine::Ref<engine::AudioSource> audioSource;
};
