#pragma once
// A broom arm that sweeps round a post at the road's edge, low over the road: it knocks the
// bottom `cost` cubes out from under the stack (they stay on the road where it hit). A stack of
// no more than that is swept over. The arm turns by a `Movement` of its template.
#include "player/TrackPiece.h"

class Sweeper : public TrackPiece {
    ENGINE_TYPE(Sweeper);

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    int cost = 1;
    bool touching = false;  // one sweep acts once, however long it brushes the rider
};
