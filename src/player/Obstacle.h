#pragma once
// A wall of cube columns. Per column (0 = the leftmost along the wall's right axis): a mask whose
// bit i stops the stack cube at height i, and the column's cube count, which paces the drop of
// the cubes that pass.
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

class Obstacle : public engine::Behaviour {
    ENGINE_TYPE(Obstacle);

public:
    /// A column outside the arrays stops nothing (the wall rule clamps the column first).
    uint32_t GetHolePosition(int colIndex) const;
    int GetCubeNunber(int colIndex) const;

    std::vector<uint32_t> holePosition;
    std::vector<int32_t> cubeNumber;
};
