#pragma once
// The app stores a build of the game can be published to.
#include <cstdint>

namespace Tessaly {

enum class StoreName : int32_t {
    GooglePlay = 0,
    GalaxyStore = 1,
    Huawei = 2,
    Apptutti = 3,
    MiGetApp = 4,
    ONEStore = 5,
    SHAREit = 6,
    QooApp = 7,
    VIVEPort = 8,
    TPAYMobile = 9,
    UpToDown = 10,
    JioGames = 11,
};

}  // namespace Tessaly
