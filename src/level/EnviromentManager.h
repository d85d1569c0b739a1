#pragma once
// Dresses the world around the road: the sky and its fog, a cloud layer, the terrain and the
// decor beside the track. A full generation happens at start-up and every sixth level; in
// between the decor is only moved to the new level's spots, and the sky changes every level.
// Everything it makes is a child of its own object.
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "level/EnviromentSetting.h"
#include "level/PrefabData.h"
#include "level/SkyInfo.h"
#include "level/WorldInfo.h"

namespace Tessaly::Pendlow {

class EnviromentManager : public Singleton<EnviromentManager> {
    ENGINE_TYPE(EnviromentManager);

public:
    using DecorList = std::optional<std::vector<PrefabData>>;

    void Awake() override;

    void Clear();
    /// The world's own sky when a world with a sky is set, else a random one of `skyboxList`.
    void ChangeSky();
    /// The world whose look the next skies take (null: the scene's skies take turns).
    void SetWorld(const WorldInfo* world) { currentWorld = world; }
    const WorldInfo* CurrentWorld() const { return currentWorld; }
    void GenerateEnviroment(const EnviromentSetting* enviroment, const DecorList& dercoObjects);
    void UpdateDercoPosition(const EnviromentSetting* enviroment, const DecorList& dercoObjects);

    // Set in the scene.
    std::vector<SkyInfo> skyboxList;
    std::vector<const engine::Template*> cloudPrefabs;
    const EnviromentSetting* defaultEnviroment = nullptr;

    std::vector<engine::Ref<engine::Transform>> _mDercoCached;
    engine::Ref<engine::Transform> terrainObject;
    engine::Ref<engine::Transform> cloudObject;
    std::string lastEnviroment;
    int lastDercoIndex = -1;

private:
    const WorldInfo* currentWorld = nullptr;
    engine::Transform* MakeDecor(const engine::Template& prefab, float x, float z, const engine::Vector3* rotation);
    static void Place(engine::Transform& decor, const PrefabData& entry);
};

}  // namespace Tessaly::Pendlow
