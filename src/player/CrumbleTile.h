#pragma once
// A cracked tile of the road: the first time the rider rides onto it, it gives way under the
// bottom cube, which falls through, and the tile's slabs drop out of sight. A rider on its last
// cube falls through with it.
#include "player/TrackPiece.h"

class CrumbleTile : public TrackPiece {
    ENGINE_TYPE(CrumbleTile);

public:
    static constexpr int Cost = 1;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::Transform> slabs;
    bool fallen = false;
};
