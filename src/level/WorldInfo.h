#pragma once
// One world of the game: ten levels that share a look (the environment around the road, the sky
// and its fog, the road's and kerbs' colours) and a name the menus show beside the level number.
#include <string>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"

class EnviromentSetting;

namespace Tessaly::Pendlow {

struct WorldInfo {
    ENGINE_TYPE(WorldInfo);

public:
    std::string nameKey;                          // localization term of the world's name
    const EnviromentSetting* enviroment = nullptr;  // terrain and decor beside the road
    const engine::Material* skybox = nullptr;     // absent: the scene's skies take turns
    engine::Color fogColor = engine::Color::white();
    const engine::Material* road = nullptr;       // the road's surface; absent: as the template has it
    const engine::Material* kerb = nullptr;       // both kerbs of straights and turns
};

}  // namespace Tessaly::Pendlow
