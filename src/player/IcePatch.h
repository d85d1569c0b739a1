#pragma once
// A sheet of ice over the road: while the rider is on it a drag steers only `grip` as far, so
// the lane the rider comes onto the ice in is the lane it must mostly keep.
#include "player/TrackPiece.h"

class IcePatch : public TrackPiece {
    ENGINE_TYPE(IcePatch);

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float grip = 0.3f;
};
