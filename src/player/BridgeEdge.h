#pragma once
// The drop beside a narrow bridge: a rider that steers off the bridge loses the bottom `cost`
// cubes into the depth and is set back on the bridge's edge (`edgeX`, across the piece from its
// origin). A stack no taller than `cost` falls with them.
#include "player/TrackPiece.h"

class BridgeEdge : public TrackPiece {
    ENGINE_TYPE(BridgeEdge);

public:
    void OnTriggerEnter(engine::Collider& other) override;

    int cost = 2;
    float edgeX = 0.8f;
    engine::Ref<engine::Transform> bridge;  // whose right axis the edge is measured along
};
