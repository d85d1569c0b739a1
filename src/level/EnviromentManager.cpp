#include "level/EnviromentManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Random.h"

using Tessaly::Pendlow::EnviromentManager;

ENGINE_REGISTER_COMPONENT(Tessaly::Pendlow::EnviromentManager, "EnviromentManager") {
    type.Field("skyboxList", &EnviromentManager::skyboxList)
        .Field("cloudPrefabs", &EnviromentManager::cloudPrefabs)
        .Field("defaultEnviroment", &EnviromentManager::defaultEnviroment);
}

namespace Tessaly::Pendlow {

namespace {

// Where the substitute decor stands when a level names no decor spots: alternating sides of
// the first stretch of road.
constexpr float kFallbackDecor[4][2] = {{-30, 60}, {30, 120}, {-30, 180}, {30, 240}};

}  // namespace

void EnviromentManager::Awake() {
    // Ready before the game controller's start-up asks for the first generation.
    _mDercoCached.clear();
    // An index of -1 means no template has been drawn yet, and the empty name makes the first
    // named environment build its terrain.
    lastDercoIndex = -1;
    lastEnviroment.clear();
}

// The terrain is left standing on purpose: GenerateEnviroment compares names to decide whether it
// has to be rebuilt.
void EnviromentManager::Clear() {
    for (auto& decor : _mDercoCached)
        if (decor) engine::Destroy(decor->gameObject());
    _mDercoCached.clear();
    if (cloudObject) engine::Destroy(cloudObject->gameObject());
    cloudObject = nullptr;
}

void EnviromentManager::ChangeSky() {
    engine::Scene* scene = gameObject().GetScene();
    if (currentWorld && currentWorld->skybox) {
        // A world wears one sky: the player knows where they are by it.
        if (!scene) return;
        scene->Settings().skybox = currentWorld->skybox;
        scene->Settings().fogColor = currentWorld->fogColor;
        return;
    }
    if (skyboxList.empty()) return;
    const SkyInfo& sky = skyboxList[engine::Random::Range(0, static_cast<int>(skyboxList.size()))];
    if (!scene) return;
    scene->Settings().skybox = sky.skybox;
    scene->Settings().fogColor = sky.fogColor;
}

void EnviromentManager::GenerateEnviroment(const EnviromentSetting* enviroment, const DecorList& dercoObjects) {
    Clear();
    ChangeSky();

    if (!cloudPrefabs.empty()) {
        const engine::Template* cloud = cloudPrefabs[engine::Random::Range(0, static_cast<int>(cloudPrefabs.size()))];
        if (cloud) cloudObject = &engine::Instantiate(*cloud, &transform())->transform();
    }

    if (!enviroment) enviroment = defaultEnviroment;
    if (!enviroment) return;

    // The name is stored even when the environment has no terrain template, so it is then treated
    // as built and the road simply has no terrain.
    if (lastEnviroment != enviroment->Name()) {
        if (terrainObject) engine::Destroy(terrainObject->gameObject());
        terrainObject = nullptr;
        if (enviroment->terrainPrefab)
            terrainObject = &engine::Instantiate(*enviroment->terrainPrefab, &transform())->transform();
        lastEnviroment = enviroment->Name();
    }

    if (dercoObjects && !dercoObjects->empty()) {
        const int count = static_cast<int>(enviroment->dercoPrefab.size());
        // An environment without decor templates gets no decor at all; the default environment
        // does not step in here.
        if (count == 0) return;
        // Two generations in a row never dress the road alike. With a single template there is
        // no other to draw, so it is used again rather than drawing for ever.
        int index = engine::Random::Range(0, count);
        while (count > 1 && index == lastDercoIndex) index = engine::Random::Range(0, count);
        // Remembered for two uses: the next generation avoids it, and UpdateDercoPosition dresses
        // extra spots with it.
        lastDercoIndex = index;
        const engine::Template* prefab = enviroment->dercoPrefab[index];
        if (!prefab) return;
        for (const PrefabData& entry : *dercoObjects)
            _mDercoCached.push_back(MakeDecor(*prefab, entry.position.x, entry.position.z, &entry.rotation));
        return;
    }

    // Reached when the level's decor list is absent or empty. The substitute comes from the
    // default environment even if another was passed in, and lastDercoIndex keeps its earlier
    // value.
    engine::Debug::Log("Random enviroment");
    if (!defaultEnviroment || defaultEnviroment->dercoPrefab.empty()) return;
    const auto& templates = defaultEnviroment->dercoPrefab;
    const engine::Template* prefab = templates[engine::Random::Range(0, static_cast<int>(templates.size()))];
    if (!prefab) return;
    // No rotation is given, so each piece keeps the one its template has.
    for (const auto& spot : kFallbackDecor) _mDercoCached.push_back(MakeDecor(*prefab, spot[0], spot[1], nullptr));
}

// Without decor spots the method leaves everything as it stands, so the previous level's decor
// stays in place.
void EnviromentManager::UpdateDercoPosition(const EnviromentSetting* enviroment, const DecorList& dercoObjects) {
    if (!dercoObjects || dercoObjects->empty()) return;
    if (!enviroment) enviroment = defaultEnviroment;

    const std::size_t entries = dercoObjects->size();
    const std::size_t cached = _mDercoCached.size();
    // With 3 pieces and 5 spots, pieces 0 to 2 are moved and two are made; with 5 pieces and 3
    // spots, the last two are hidden but kept for a level that needs them. Both sizes are read
    // before the loop, so pieces added on the way do not change this split.
    for (std::size_t i = 0; i < std::max(entries, cached); ++i) {
        if (i < std::min(entries, cached)) {
            engine::Transform* decor = _mDercoCached[i].get();
            if (!decor) continue;
            Place(*decor, (*dercoObjects)[i]);
            decor->gameObject().SetActive(true);
        } else if (cached < entries) {
            // New spots are dressed like the last full generation; before any generation chose a
            // template, the environment's first one stands in.
            if (!enviroment || enviroment->dercoPrefab.empty()) return;
            // The environment may differ from the one the index was drawn for: index 4 with only 3
            // templates falls back to 0.
            const int index = lastDercoIndex >= 0 && lastDercoIndex < static_cast<int>(enviroment->dercoPrefab.size())
                                  ? lastDercoIndex
                                  : 0;
            const engine::Template* prefab = enviroment->dercoPrefab[index];
            if (!prefab) return;
            const PrefabData& entry = (*dercoObjects)[i];
            _mDercoCached.push_back(MakeDecor(*prefab, entry.position.x, entry.position.z, &entry.rotation));
        } else if (_mDercoCached[i]) {
            _mDercoCached[i]->gameObject().SetActive(false);
        }
    }
}

engine::Transform* EnviromentManager::MakeDecor(const engine::Template& prefab, float x, float z,
                                                const engine::Vector3* rotation) {
    engine::Transform& decor = engine::Instantiate(prefab, &transform())->transform();
    // Decor keeps the height its template gives it; the level only says where along the road.
    const engine::Vector3 own = decor.Position();
    decor.SetPosition({x, own.y, z});
    if (rotation) decor.SetEulerAngles(*rotation);
    return &decor;
}

// Counterpart of MakeDecor for a piece that already exists: x, z and rotation come from the level,
// while the present height is kept.
void EnviromentManager::Place(engine::Transform& decor, const PrefabData& entry) {
    decor.SetPosition({entry.position.x, decor.Position().y, entry.position.z});
    decor.SetEulerAngles(entry.rotation);
}

}  // namespace Tessaly::Pendlow
