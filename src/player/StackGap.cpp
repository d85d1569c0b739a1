/*
 * A rider's first contact costs `depth` cubes; `crossed` is set before they are taken, so later
 * contacts with this gap do nothing.
 */
#include "player/StackGap.h"

#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(StackGap, "StackGap") { type.Base<TrackPiece>().Field("depth", &StackGap::depth); }

void StackGap::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider || crossed) return;
    crossed = true;
    PlaySound(*rider);
    rider->LoseBottomCubes(depth, false, Tessaly::Pendlow::FailReason::Gap);
}
