/*
 * Registers the price record and the asset that holds the two price tables, so their fields can be
 * found by name.
 */
#include "ui/LevelUpgradeInfo.h"

ENGINE_REGISTER_RECORD(Tessaly::Pendlow::UpgradeInfo, "UpgradeInfo") {
    type.Field("name", &Tessaly::Pendlow::UpgradeInfo::name).Field("price", &Tessaly::Pendlow::UpgradeInfo::price);
}

ENGINE_REGISTER_ASSET(Tessaly::Pendlow::LevelUpgradeInfo, "LevelUpgradeInfo") {
    type.Field("cubeUpgradeLevel", &Tessaly::Pendlow::LevelUpgradeInfo::cubeUpgradeLevel)
        .Field("coinUpgradeLevel", &Tessaly::Pendlow::LevelUpgradeInfo::coinUpgradeLevel);
}
