#pragma once
// One sky the play scene can wear: the sky material and the colour of the distance fog that
// matches it.
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"

namespace Tessaly::Pendlow {

struct SkyInfo {
    ENGINE_TYPE(SkyInfo);

public:
    const engine::Material* skybox = nullptr;
    engine::Color fogColor = engine::Color::white();
};

}  // namespace Tessaly::Pendlow
