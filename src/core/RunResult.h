#pragma once
// What one finished run came to, handed from the game controller down to the result panel.
namespace Tessaly::Pendlow {

struct RunResult {
    int level = 1;
    bool win = false;
    int coins = 0;       // collected on the road and the bonus road, before the multiplier
    int multiplier = 1;  // the bonus road's factor (1 for a run that ended before it)
};

}  // namespace Tessaly::Pendlow
