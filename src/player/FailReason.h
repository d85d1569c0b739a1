#pragma once
// What ended a lost run, as the result panel names it. Integers in files (a trap's `failReason`).
#include <string>

namespace Tessaly::Pendlow {

enum class FailReason : int {
    None = 0,      // the run was not lost (or nothing said why)
    Wall = 1,      // a wall or block taller than the stack
    Lava = 2,      // out of cubes in lava
    Hole = 3,      // out of cubes in a hole
    Hill = 4,      // too few cubes to climb a hill
    Trap = 5,      // a trap that says no more of itself
    Saw = 6,
    Ram = 7,
    Bar = 8,
    // The later worlds' pieces.
    Crumble = 9,   // fell through a cracked tile on the last cube
    Door = 10,     // a shut door taller than the stack
    Bridge = 11,   // off the bridge with too few cubes
    Sweeper = 12,  // swept off on the last cube
    Gap = 13,      // too few cubes to cross a gap
};

/// The term key of the fail panel's line for `reason` ("" for None).
inline std::string FailReasonTerm(FailReason reason) {
    switch (reason) {
        case FailReason::Wall: return "m_fail_wall";
        case FailReason::Lava: return "m_fail_lava";
        case FailReason::Hole: return "m_fail_hole";
        case FailReason::Hill: return "m_fail_hill";
        case FailReason::Trap: return "m_fail_trap";
        case FailReason::Saw: return "m_fail_saw";
        case FailReason::Ram: return "m_fail_ram";
        case FailReason::Bar: return "m_fail_bar";
        case FailReason::Crumble: return "m_fail_crumble";
        case FailReason::Door: return "m_fail_door";
        case FailReason::Bridge: return "m_fail_bridge";
        case FailReason::Sweeper: return "m_fail_sweeper";
        case FailReason::Gap: return "m_fail_gap";
        case FailReason::None: break;
    }
    return "";
}

}  // namespace Tessaly::Pendlow
