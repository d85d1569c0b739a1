// Building a level in the scene from its parsed content: the road and its path of markers, the
// finish segment, obstacles, cubes, coins and items; and clearing what a run left behind.
#include "flow/GameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Config.h"
#include "flow/ObjectPooler.h"
#include "core/Tag.h"
#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destination.h"
#include "player/CubeGate.h"
#include "player/PlayerController.h"
#include "services/AnalyticsManager.h"
#include "ui/UIController.h"
#include "ui/rate/RateDialog.h"

using Tessaly::Pendlow::Config;
using Tessaly::Pendlow::PrefabData;
using Tessaly::Pendlow::Tag;

namespace {

// The marker after a turn lies this far beyond its segment's position; a turn's pivot lies
// this far to the side of its marker at x scale 1.
constexpr float kAfterTurn = 10.0f;
constexpr float kTurnRadius = 5.0f;

void Place(engine::Transform& t, const PrefabData& entry) {
    t.SetPosition(entry.position);
    t.SetEulerAngles(entry.rotation);
}

}  // namespace

void GameController::DressSegment(engine::Transform& road) const {
    if (!world || (!world->road && !world->kerb)) return;
    for (engine::Transform* part : road.Children()) {
        auto* renderer = part->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        const std::string& name = part->gameObject().Name();
        if (name == "Surface" && world->road)
            renderer->SetMaterial(world->road);
        else if (name.rfind("Kerb", 0) == 0 && world->kerb)
            renderer->SetMaterial(world->kerb);
    }
}

void GameController::SetupScene() {
    isWin = false;
    UIController* ui = UIController::Instance();
    if (ui && Tessaly::RateApp::RateDialog::OfferOnLevel(currentLevel)) ui->ShowRateDialog();
    ClearScene();
    path.clear();
    if (!levelData) levelData.emplace();
    ObjectPooler* pool = ObjectPooler::Instance();

    const auto& segments = levelData->Segments();
    const std::size_t count = segments ? segments->size() : 0;
    if (count >= 2) {
        bool afterTurn = false;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const PrefabData& entry = (*segments)[i];
            if (!entry.prefab) continue;
            engine::Transform& road = engine::Instantiate(*entry.prefab, segmentGroup.get())->transform();
            Place(road, entry);
            road.SetLocalScale(entry.scale);
            DressSegment(road);

            const bool turn = road.gameObject().CompareTag(Tag::TAG_CORNER);
            if (!(i == 1 || turn || afterTurn)) continue;
            engine::Transform* marker = MakeMarker(std::to_string(i), entry.position, road.Rotation());
            if (afterTurn) marker->SetPosition(marker->Position() + marker->Forward() * kAfterTurn);
            afterTurn = false;
            if (turn) {
                // The quarter turn circles this point: to the left of the marker, or to the right
                // on a mirrored turn.
                engine::GameObject* pivot = engine::GameObject::Create("Pivot", marker);
                pivot->transform().SetLocalPosition({road.LocalScale().x * -kTurnRadius, 0, 0});
                pivot->transform().SetLocalRotation(engine::Quaternion::identity());
                afterTurn = true;
            }
        }

        if (Destination* finish = pool ? pool->GetDestinationSegment() : nullptr) {
            engine::Transform& end = finish->transform();
            end.SetParent(segmentGroup.get(), true);
            end.SetPosition((*segments)[count - 1].position);
            end.SetEulerAngles((*segments)[count - 2].rotation);
            destination_id = end.gameObject().GetInstanceID();
            MakeMarker(NAME_WAYPOINT_DESTINATION, end.Position() + end.Forward() * Config::OFFSET_TARGET,
                       end.Rotation());
            MakeMarker(NAME_WAYPOINT_BONUS, end.Position() + end.Forward() * finish->TargetOffsetZ(), end.Rotation());
        }
    }

    // What the runs of this level can take from the pool: a tall cube becomes as many pool cubes
    // as it is high, so does a plus gate's gain, each cube gained shows a popup, each coin a
    // flying coin and a burst.
    int poolCubes = 0, cubePopups = 0;
    std::vector<CubeGate*> gates;
    if (const auto& obstacles = levelData->Obstacles()) {
        for (const PrefabData& entry : *obstacles) {
            if (!entry.prefab) continue;
            engine::GameObject* obstacle = engine::Instantiate(*entry.prefab, obstacleGroup.get());
            gates.clear();
            obstacle->GetComponentsInChildren(gates, true);
            for (const CubeGate* gate : gates)
                if (gate->amount > 0) poolCubes += gate->amount;
            Place(obstacle->transform(), entry);
            if (entry.prefab->RootName() == OBSTACLE_CUBE_CIRCLE)
                if (auto cube = FindChildCube(*obstacle)) obstacleChildCubes.push_back(cube);
        }
    }

    cubePopups = poolCubes;
    if (auto& cubes = levelData->Cubes()) {
        const engine::Material* material = pool ? pool->GetCurrentCubeMaterial() : nullptr;
        for (PrefabData& entry : *cubes) {
            engine::GameObject* cube = nullptr;
            ++cubePopups;
            if (entry.prefab) {
                cube = engine::Instantiate(*entry.prefab);
                levelTemplateCubes.emplace_back(cube);
                if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
                entry.position.y = 0;
            } else {
                // Plain cubes always rest on the road, whatever height the level gives them.
                cube = pool ? pool->GetCubeFromPooler() : nullptr;
                entry.position.y = 0.5f;
            }
            if (!cube) continue;
            cube->transform().SetParent(cubeGroup.get(), true);
            Place(cube->transform(), entry);
            if (auto* collider = cube->GetComponent<engine::Collider>()) {
                collider->SetEnabled(true);
                if (entry.prefab) {
                    const int high = engine::Mathf::RoundToInt(collider->Bounds().Size().y);
                    if (high >= 2) {
                        poolCubes += high;
                        cubePopups += high - 1;
                    }
                }
            }
        }
    }

    if (const auto& coins = levelData->Coins()) {
        for (const PrefabData& entry : *coins) {
            engine::GameObject* coin = pool ? pool->GetCoin() : nullptr;
            if (!coin) break;
            coin->transform().SetParent(coinGroup.get(), true);
            Place(coin->transform(), entry);
        }
    }

    int stackMost = cubePopups + static_cast<int>(obstacleChildCubes.size());
    if (pool) {
        const auto* data = DatabaseLoader::Instance() ? DatabaseLoader::Instance()->PlayerData() : nullptr;
        const int coinCount = levelData->Coins() ? static_cast<int>(levelData->Coins()->size()) : 0;
        poolCubes += data ? std::max(data->CubeBonusLevel(), 1) : 1;  // the stack a run starts on
        pool->ReadyFor(poolCubes, coinCount, cubePopups, coinCount);
    }
    stackMost += poolCubes;
    if (player) player->ReadyFor(stackMost);
    ReadyEffects();

    if (const auto& items = levelData->Items()) {
        for (const PrefabData& entry : *items) {
            if (!entry.prefab) continue;
            Place(engine::Instantiate(*entry.prefab, itemGroup.get())->transform(), entry);
        }
    }

    if (player) player->SetPath(path);
    if (ui) ui->ShowMainMenu();
    // The main menu of this level is up and its road is built: the player can tap to start.
    const auto* data = DatabaseLoader::Instance() ? DatabaseLoader::Instance()->PlayerData() : nullptr;
    engine::Debug::Log("GameController: level " + std::to_string(currentLevel) + " ready, coins " +
                       std::to_string(data ? data->Coin() : 0));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LevelStarted(currentLevel);
}

// The rider's effects and the pool's bursts get room for their particles now, and the particle
// module for every one of them playing at once, so that their first play in a run allocates nothing.
void GameController::ReadyEffects() {
    std::vector<engine::ParticleSystem*> systems;
    if (player) player->gameObject().GetComponentsInChildren(systems, true);
    if (ObjectPooler* pool = ObjectPooler::Instance())
        for (engine::GameObject* effect : pool->PooledEffects()) effect->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) system->ReserveRoom(false);
    engine::Runtime::Current().Get<engine::ParticleModule>().Reserve(systems.size());
}

void GameController::ClearScene() {
    if (segmentGroup) {
        const auto& children = segmentGroup->Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            engine::GameObject& segment = children[i]->gameObject();
            // The finish segment is kept and moved to the next level's end.
            if (segment.GetInstanceID() != destination_id) engine::Destroy(segment);
        }
    }
    DestroyAllChild(cubeGroup.get());
    for (auto& cube : levelTemplateCubes)
        if (cube) engine::Destroy(*cube);
    levelTemplateCubes.clear();
    DestroyAllChild(obstacleGroup.get());
    DestroyAllChild(itemGroup.get());
    // The markers of the last run are spent: the rider is handed a new path.
    DestroyAllChild(waypointGroup.get());
    obstacleChildCubes.clear();
}

void GameController::DestroyAllChild(engine::Transform* parent) {
    if (!parent) return;
    const auto& children = parent->Children();
    for (std::size_t i = children.size(); i-- > 0;) engine::Destroy(children[i]->gameObject());
}

engine::Transform* GameController::MakeMarker(const std::string& name, engine::Vector3 position,
                                              engine::Quaternion rotation) {
    engine::Transform& marker = engine::GameObject::Create(name)->transform();
    marker.SetPosition(position);
    marker.SetRotation(rotation);
    marker.SetParent(waypointGroup.get(), true);
    path.emplace_back(marker);
    return &marker;
}
