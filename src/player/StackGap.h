#pragma once
// A gap across the whole road that only a tall enough stack crosses: the bottom `depth` cubes
// drop into it and the rest ride over them. A stack of no more than `depth` cubes falls in.
// Posts at both kerbs show the depth as a column of blocks.
#include "player/TrackPiece.h"

class StackGap : public TrackPiece {
    ENGINE_TYPE(StackGap);

public:
    void OnTriggerEnter(engine::Collider& other) override;

    int depth = 2;
    bool crossed = false;
};
