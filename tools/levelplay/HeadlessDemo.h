#pragma once
// The headless demo: the autoplay bot plays a few levels through the game's own flow, as a player
// would (tap to start, the run, the result panel, the advertisement's close button, Next), with a
// line per level start and result and a picture of every result panel.
#include <ostream>
#include <string>

#include "engine/run/HeadlessRunner.h"

namespace levelplay {

struct DemoOptions {
    int levels = 3;                // how many levels, from the player's current one
    std::string outDir = "demo";   // one PNG per level, "level_<N>.png"
    double secondsPerLevel = 150;  // a level that takes longer (menu to next menu) stalls the demo
};

class HeadlessDemo {
public:
    // The screen the bot's touches are made for; pictures are written at half this size.
    static constexpr int ScreenWidth = 1080;
    static constexpr int ScreenHeight = 1920;

    /// Plays; 0 when every level was won and its picture written, 1 otherwise. `headless` gives
    /// the seed, frame rate and first scene; its length, size and script are the demo's own.
    /// Throws std::runtime_error when nothing can be drawn or a picture cannot be written.
    static int Run(const DemoOptions& options, engine::run::HeadlessOptions headless, std::ostream& out);
};

}  // namespace levelplay
