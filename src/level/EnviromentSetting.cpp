/*
 * Registers the asset's two fields and the SkyInfo record with the type registry, each field under
 * its member's own name.
 */
#include "level/EnviromentSetting.h"

#include "level/SkyInfo.h"

ENGINE_REGISTER_ASSET(EnviromentSetting, "EnviromentSetting") {
    type.Field("terrainPrefab", &EnviromentSetting::terrainPrefab)
        .Field("dercoPrefab", &EnviromentSetting::dercoPrefab);
}

ENGINE_REGISTER_RECORD(Tessaly::Pendlow::SkyInfo, "SkyInfo") {
    type.Field("skybox", &Tessaly::Pendlow::SkyInfo::skybox).Field("fogColor", &Tessaly::Pendlow::SkyInfo::fogColor);
}
