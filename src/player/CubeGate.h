#pragma once
// A gate across one lane that changes the stack as the rider rides through it: a plus gate
// adds `amount` cubes, a minus gate (negative `amount`) takes as many from the bottom of the
// stack, but never the last cube. Each gate acts once; it shrinks away when used.
#include "player/TrackPiece.h"

class CubeGate : public TrackPiece {
    ENGINE_TYPE(CubeGate);

public:
    void OnTriggerEnter(engine::Collider& other) override;
    /// What the gate does to a stack of n cubes, in cubes (positive: gained).
    static int Change(int amount, int n);

    int amount = 2;
    engine::Ref<engine::Transform> panel;  // the sign, shrunk once the gate is used
    bool used = false;
};
