#pragma once
#include "player/FailReason.h"

// What one finished run came to, as the game controller hands it down to the result panel.
namespace Tessaly::Pendlow {

struct RunResult {
    int level = 1;       // the level that was played
    bool win = false;    // reached the end of the road or a finish row; false: crashed or fell
    int coins = 0;       // collected on the road and the bonus road, before the multiplier
    int multiplier = 1;  // the finish rows' factor (1 for a run that ended before them)
    FailReason failReason = FailReason::None;  // what ended a lost run
};

}  // namespace Tessaly::Pendlow
