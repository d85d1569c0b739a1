#pragma once
// The smallest play scene the rider's rules need: the save store with the project's catalogue,
// a game controller whose state the test sets and that hears the rider, a cube pool, and the
// rider made from its real template. Contacts are handed to the rider directly unless a test
// drives the physics.
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "player/PlayerController.h"
#include "player/WaypointMove.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"

namespace testing_support {

class RiderTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("PENDLOW_AUDIO", "off", 1);
        EngineTest::SetUp();
        engine::Random::InitState(7);
        engine::ProjectSettings::Load();  // the "Cube" layer
        GameController::ResetForTests();
        ObjectPooler::ResetForTests();
        UIController::ResetForTests();
        DatabaseLoader::ResetForTests();
        for (const std::string& f : {DatabaseLoader::SAVE_FILE, DatabaseLoader::BACKUP_FILE})
            engine::SaveFile::Delete(f);
        engine::PlayerPrefs::DeleteAll();
        db = rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
        // The controller's own start-up assembles a level; here the test sets its state itself.
        gc = rt->CreateObject("Game")->AddComponent<GameController>();
        gc->SetEnabled(false);
        engine::GameObject* poolGo = rt->CreateObject("Pool");
        poolGo->SetActive(false);
        auto* pool = poolGo->AddComponent<ObjectPooler>();
        pool->cubePrefab = Template("Prefabs/Track/Cube");
        poolGo->SetActive(true);
    }

    static const engine::Template* Template(const std::string& name) {
        return engine::Resources::Load<engine::Template>(name);
    }

    /// The rider from its template with `cubes` starting cubes, after its first frame.
    PlayerController* MakeRider(int cubes) {
        for (int i = db->PlayerData()->CubeBonusLevel(); i < cubes; ++i) db->PlayerData()->UpgradeCubeBonus();
        riderGo = engine::Instantiate(*Template("Prefabs/Rider"));
        player = riderGo->transform().Find("Player")->gameObject().GetComponent<PlayerController>();
        follower = riderGo->GetComponent<Norvik::WaypointMove>();
        gc->LinkPlayer(*player);  // as the play scene links its rider: its run start and end reach the controller
        Step(1);
        return player;
    }

    /// A track object of the given tag with a trigger box, placed in the world. Its collider is
    /// switched off so that only the contacts the test hands over reach the rider.
    engine::BoxCollider* Prop(const std::string& tag, engine::Vector3 position, engine::Vector3 size,
                              engine::Vector3 center = {}) {
        engine::GameObject* go = rt->CreateObject(tag);
        go->SetTag(tag);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = center;
        box->SetEnabled(false);
        return box;
    }

    std::vector<float> Heights() const {
        std::vector<float> out;
        for (const CacheCube& c : player->CubeStack()) out.push_back(c.transform->LocalPosition().y);
        return out;
    }
    float Holder() const { return player->characterHolder->LocalPosition().y; }
    bool TriggerSet(const char* name) const { return player->CharacterAnimator()->GetBool(name); }

    void Touch(engine::Vector2 at) { engine::Input::System().FingerDown(0, at); }
    void Drag(engine::Vector2 to) { engine::Input::System().FingerMove(0, to); }

    DatabaseLoader* db = nullptr;
    GameController* gc = nullptr;
    engine::GameObject* riderGo = nullptr;
    PlayerController* player = nullptr;
    Norvik::WaypointMove* follower = nullptr;
};

}  // namespace testing_support
