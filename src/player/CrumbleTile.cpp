/*
 * Reacts to the first rider only: it marks itself fallen, switches its collider off, drops the
 * slabs and takes the cube.
 */
#include "player/CrumbleTile.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(CrumbleTile, "CrumbleTile") { type.Base<TrackPiece>().Field("slabs", &CrumbleTile::slabs); }

void CrumbleTile::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider || fallen) return;
    // Set before the cube is taken, so another entry cannot charge for the same tile twice.
    fallen = true;
    PlaySound(*rider);
    if (auto* box = GetComponent<engine::Collider>()) box->SetEnabled(false);
    if (slabs) engine::Tween::LocalMoveY(*slabs, -4.0f, 0.6f).SetEase(engine::Ease::InQuad);
    rider->LoseBottomCubes(Cost, false, Tessaly::Pendlow::FailReason::Crumble);
}
