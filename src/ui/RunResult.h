#pragma once
// What one finished run came to, as the game controller hands it down to the result panel.
#include <cstdint>

namespace Tessaly::Pendlow {

struct RunResult {
    int level = 1;       // the level that was played
    bool win = false;    // reached the end of the road or a finish row; false: crashed or fell
    int coins = 0;       // collected on the road and the bonus road, before the multiplier
    int multiplier = 1;  // the finish rows' factor (1 for a run that ended before them)

    // Amounts multiply as 32-bit counters do: past the top they wrap instead of stopping the game.
    static int32_t Times(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    // What collecting a won run pays: its coins times its multiplier.
    int32_t Total() const { return Times(coins, multiplier); }
};

}  // namespace Tessaly::Pendlow
