#pragma once
// The two upgrade price tables of the main menu (data asset "LevelUpgradeInfo"). At bonus level L
// the next upgrade costs entry L - 1; a table of N entries allows levels 1 to N.
#include <vector>

#include "ui/UpgradeInfo.h"

namespace Tessaly::Pendlow {

class LevelUpgradeInfo : public engine::Asset {
    ENGINE_TYPE(LevelUpgradeInfo);

public:
    /// More starting cubes.
    std::vector<UpgradeInfo> cubeUpgradeLevel;
    /// A longer bonus road (two more gem rows a level).
    std::vector<UpgradeInfo> coinUpgradeLevel;
};

}  // namespace Tessaly::Pendlow
