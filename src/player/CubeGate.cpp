/*
 * Works once: the first rider to enter gains or loses cubes, then the collider goes off and the
 * panel shrinks away.
 */
#include "player/CubeGate.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(CubeGate, "CubeGate") {
    type.Base<TrackPiece>().Field("amount", &CubeGate::amount).Field("panel", &CubeGate::panel);
}

// A loss leaves at least one cube: amount -5 on a stack of 3 gives -min(5, 2) = -2. Gains are not
// limited.
int CubeGate::Change(int amount, int n) { return amount >= 0 ? amount : -std::min(-amount, std::max(n - 1, 0)); }

void CubeGate::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider || used) return;
    used = true;
    const int change = Change(amount, static_cast<int>(rider->CubeStack().size()));
    // A losing gate met with a single cube gives 0 and takes the else branch, asking for a loss of
    // 0.
    if (change > 0)
        rider->GainCubes(change, transform().Position());
    else
        rider->LoseBottomCubes(-change, false, Tessaly::Pendlow::FailReason::None);
    PlaySound(*rider);
    if (auto* box = GetComponent<engine::Collider>()) box->SetEnabled(false);
    if (panel) engine::Tween::Scale(*panel, 0.0f, 0.25f).SetEase(engine::Ease::InBack);
}
