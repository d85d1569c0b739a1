/*
 * Cuts the rider's steering to `grip` when it enters the trigger and gives back the full factor of
 * 1 when it leaves.
 */
#include "player/IcePatch.h"

#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(IcePatch, "IcePatch") { type.Base<TrackPiece>().Field("grip", &IcePatch::grip); }

void IcePatch::OnTriggerEnter(engine::Collider& other) {
    if (PlayerController* rider = RiderOf(other)) {
        rider->SetGrip(grip);
        PlaySound(*rider);
    }
}

void IcePatch::OnTriggerExit(engine::Collider& other) {
    if (PlayerController* rider = RiderOf(other)) rider->SetGrip(1.0f);
}
