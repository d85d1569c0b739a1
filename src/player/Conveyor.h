#pragma once
// A belt across the road that carries the rider sideways while it rides on it: `push` road
// units a second toward the belt's right (negative: its left). Steering still works against it.
// Its chevrons run the way it pushes.
#include "player/TrackPiece.h"

class Conveyor : public TrackPiece {
    ENGINE_TYPE(Conveyor);

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    float push = 2.5f;
    engine::Ref<engine::Transform> arrows;  // slid along as the belt runs
    engine::Ref<PlayerController> rider;    // on the belt now

private:
    float run_ = 0;
};
