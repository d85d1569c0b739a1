#include "player/TrackPiece.h"

#include "core/Tag.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(TrackPiece, "TrackPiece") { type.Field("audioSource", &TrackPiece::audioSource); }

PlayerController* TrackPiece::RiderOf(engine::Collider& other) {
    if (other.Tag() != Tessaly::Pendlow::Tag::TAG_PLAYER) return nullptr;
    return other.GetComponent<PlayerController>();
}

void TrackPiece::PlaySound() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->Play();
}
