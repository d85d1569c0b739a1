/*
 * Gives track pieces their rider lookup and sound. RiderOf yields null for a collider without the
 * player tag or without a PlayerController, so callers test it first; PlaySound stays silent when
 * the clip, effects or audio source is missing.
 */
#include "player/TrackPiece.h"

#include "core/Tag.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "player/PlayerController.h"
#include "player/PlayerEffectManager.h"

ENGINE_REGISTER_COMPONENT(TrackPiece, "TrackPiece") { type.Field("clip", &TrackPiece::clip); }

PlayerController* TrackPiece::RiderOf(engine::Collider& other) {
    if (other.Tag() != Tessaly::Pendlow::Tag::TAG_PLAYER) return nullptr;
    return other.GetComponent<PlayerController>();
}

void TrackPiece::PlaySound(PlayerController& rider) const {
    const auto* effects = rider.GetComponent<PlayerEffectManager>();
    if (clip && effects && effects->audioSource) effects->audioSource->PlayOneShot(clip);
}
