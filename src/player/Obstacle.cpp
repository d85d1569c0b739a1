/*
 * Answers, per column, which stack heights a wall stops and how many cubes it has.
 */
#include "player/Obstacle.h"

ENGINE_REGISTER_COMPONENT(Obstacle, "Obstacle") {
    type.Field("holePosition", &Obstacle::holePosition).Field("cubeNumber", &Obstacle::cubeNumber);
}

uint32_t Obstacle::GetHolePosition(int colIndex) const {
    // With five entries, columns 0 to 4 are valid; the two arrays are checked separately, so their
    // lengths may differ.
    if (colIndex < 0 || colIndex >= static_cast<int>(holePosition.size())) return 0;
    return holePosition[colIndex];
}

int Obstacle::GetCubeNunber(int colIndex) const {
    if (colIndex < 0 || colIndex >= static_cast<int>(cubeNumber.size())) return 0;
    return cubeNumber[colIndex];
}
