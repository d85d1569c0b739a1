/*
 * A rider's entry costs it cubes once: the touching latch set on entry ignores further entries
 * until an exit by the rider clears it.
 */
#include "player/Sweeper.h"

#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(Sweeper, "Sweeper") { type.Base<TrackPiece>().Field("cost", &Sweeper::cost); }

void Sweeper::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider || touching) return;
    touching = true;
    PlaySound(*rider);
    rider->LoseBottomCubes(cost, true, Tessaly::Pendlow::FailReason::Sweeper);
}

void Sweeper::OnTriggerExit(engine::Collider& other) {
    if (RiderOf(other)) touching = false;
}
