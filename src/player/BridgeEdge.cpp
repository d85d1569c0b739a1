/*
 * Takes the cost from the stack first, and only if that call returns true works out how far the
 * rider must drift to reach the bridge's edge.
 */
#include "player/BridgeEdge.h"

#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(BridgeEdge, "BridgeEdge") {
    type.Base<TrackPiece>().Field("cost", &BridgeEdge::cost).Field("edgeX", &BridgeEdge::edgeX).Field("bridge", &BridgeEdge::bridge);
}

void BridgeEdge::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider) return;
    PlaySound(*rider);
    if (!rider->LoseBottomCubes(cost, false, Tessaly::Pendlow::FailReason::Bridge)) return;
    // Back onto the bridge: from where the rider is across the bridge to its edge on that side.
    const engine::Transform& across = bridge ? *bridge : transform();
    const engine::Vector3 right = across.Right();
    const engine::Vector3 d = rider->transform().Position() - across.Position();
    const float offset = d.x * right.x + d.z * right.z;
    // With edgeX 0.8, a rider at offset 1.1 is moved by -0.3, one at -1.1 by +0.3.
    const float edge = offset < 0 ? -edgeX : edgeX;
    const engine::Vector3 riderRight = rider->transform().Right();
    // Drift counts along the rider's right, so the distance changes sign when the bridge's right
    // points the other way.
    const float sign = right.x * riderRight.x + right.z * riderRight.z < 0 ? -1.0f : 1.0f;
    rider->Drift((edge - offset) * sign);
}
