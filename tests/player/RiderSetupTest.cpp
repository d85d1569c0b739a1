// The rider as its template builds it: the stack, the character, the trail, the camera.
#include <filesystem>

#include "data/ShopDatabase.h"
#include "engine/Resources.h"
#include "engine/render/SkidMarks.h"
#include "player/CameraController.h"
#include "player/Character.h"
#include "player/RiderFixture.h"

using testing_support::RiderTest;

// Checks the rider as it is built, refitted and reset, and then that the templates it depends on
// can be used. The rider cases start from MakeRider, which sets the saved cube level before
// creating the rider, and then read the stack, holder, camera and trail. Later cases change saved
// data or spoil the rider's state and check what is rebuilt and what is kept. The last two walk
// through resource folders and the shop catalogue, so new entries there are covered without a
// change here.
TEST_F(RiderTest, StartingStackHasTheCharacterOnTop) {
    MakeRider(3);
    // Cubes are one unit high and placed by their centres, so cube i sits at i + 0.5 and the
    // character stands on top at the cube count, here 3.
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f}));
    EXPECT_FLOAT_EQ(Holder(), 3);
    ASSERT_NE(player->CharacterAnimator(), nullptr);
    EXPECT_TRUE(player->CharacterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NE(player->Skidmark(), nullptr);
    // The camera follows the player object, which moves sideways under the path follower, and not
    // the follower itself.
    EXPECT_EQ(engine::Camera::main()->GetComponent<CameraController>()->followTarget.get(), &player->transform());
    for (const CacheCube& c : player->CubeStack())
        EXPECT_FALSE(c.transform->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(RiderTest, CubeUpgradeOnTheMenuOnlyAddsOnTop) {
    MakeRider(2);
    // Keeping the address of the bottom cube lets the test tell adding on top from rebuilding the
    // whole stack, which would give the same heights.
    engine::Transform* bottom = player->CubeStack()[0].transform.get();
    db->PlayerData()->UpgradeCubeBonus();
    player->InitBeginCube();
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f}));
    EXPECT_EQ(player->CubeStack()[0].transform.get(), bottom);
    EXPECT_FLOAT_EQ(Holder(), 3);
    // Calling it again with nothing new to add must leave the stack at three.
    player->InitBeginCube();
    EXPECT_EQ(player->CubeStack().size(), 3u);
}

TEST_F(RiderTest, CoinMultiplierFromTheRowCount) {
    MakeRider(1);
    struct Case {
        int rows, factor;
    };
    // The field holds a row count and the getter turns it into a factor. No rows give -1, one row
    // still gives 1, and 2 and 11 rows give one less than the count. Twelve rows jump to 12,
    // skipping 11, and a thirteenth adds nothing.
    for (Case c : {Case{0, -1}, Case{1, 1}, Case{2, 1}, Case{11, 10}, Case{12, 12}, Case{13, 12}}) {
        player->_coinMultiplier = SafeInt(c.rows);
        EXPECT_EQ(player->CoinMultiplier(), c.factor) << c.rows << " rows";
    }
}

TEST_F(RiderTest, CharacterWearsTheCurrentHatAfterEveryEquipmentChange) {
    MakeRider(1);
    auto* character = player->CharacterAnimator()->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_FALSE(character->hat);  // the default hat item has no model
    db->PlayerData()->SetCurrentHat(1);
    // No frame is stepped here: changing the saved hat must reach the character at once.
    ASSERT_TRUE(character->hat);
    engine::Transform* first = character->hat.get();
    EXPECT_EQ(first->Parent(), character->hatPoint.get());
    // A change of another equipment kind also rebuilds the hat, so nobody should hold on to the
    // old hat's transform.
    character->OnEquipmentChanged(Tessaly::Pendlow::EquipmentType::Cube);
    Step(1);
    EXPECT_TRUE(character->hat);
    // The old pointer is only compared here, never followed, as its object may be gone by now.
    EXPECT_NE(character->hat.get(), first);
    EXPECT_EQ(character->hat->gameObject().Name(), "Hat_Cap");
}

TEST_F(RiderTest, ResetReturnsToTheMenuState) {
    MakeRider(2);
    gc->state = GameState::Playing;
    player->_coinCollected = SafeInt(5);
    player->_coinMultiplier = SafeInt(4);
    // Everything a run can alter is set to a value that differs from its menu state, so a field
    // that the reset misses cannot pass by accident.
    player->_mSkidmarkOffset = {0, 4, 0};
    player->allowMoveLeft = false;
    player->transform().SetLocalPosition({1.5f, 0, 0});
    follower->transform().SetPosition({3, 0, 40});
    engine::Transform& cam = engine::Camera::main()->transform();
    engine::Vector3 camPose = cam.LocalPosition();
    cam.SetLocalPosition(camPose + engine::Vector3{0, 3, 0});
    // Stands in for the victory effect, which a win hangs on the camera and the reset has to
    // remove.
    engine::GameObject::Create("Victory", &cam);
    engine::GameObject* oldTrail = &player->Skidmark()->gameObject();
    // The state goes back to the menu before the reset, as ResetState is checked here for the
    // rider and camera only.
    gc->state = GameState::None;
    player->ResetState();
    Step(1);
    EXPECT_EQ(player->CoinCollected(), 0);
    EXPECT_EQ(player->CoinMultiplier(), -1);
    EXPECT_TRUE(player->allowMoveLeft);
    EXPECT_EQ(player->_mSkidmarkOffset, engine::Vector3::zero());
    EXPECT_EQ(player->transform().LocalPosition(), engine::Vector3::zero());
    EXPECT_EQ(follower->transform().Position(), engine::Vector3::zero());
    EXPECT_EQ(cam.LocalPosition(), camPose);
    EXPECT_EQ(cam.ChildCount(), 0);
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f}));
    // The reset swaps the trail for a new object, so a pointer to the old one must not be kept
    // across it.
    EXPECT_NE(&player->Skidmark()->gameObject(), oldTrail);
    // With a fresh trail there is no earlier mark to join on to, and -1 says so.
    EXPECT_EQ(player->lastSkid, -1);
}

TEST_F(RiderTest, EveryTrackCharacterAndHatTemplateBuilds) {
    MakeRider(1);
    int built = 0;
    for (const char* folder : {"Prefabs/Track", "Prefabs/Characters", "Prefabs/Hats", "Prefabs/Effects"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(PENDLOW_SOURCE_RESOURCES) + "/" + folder)) {
            // Resource names carry no extension, so the folder and file stem are joined, as in
            // "Prefabs/Track/Cube"; the root object must bear the same stem.
            std::string name = std::string(folder) + "/" + entry.path().stem().string();
            engine::GameObject* go = engine::Instantiate(*Template(name));
            EXPECT_EQ(go->Name(), entry.path().stem().string());
            ++built;
        }
    }
    Step(2);
    // The lower bound keeps the test from passing when the folders are found but hold next to
    // nothing.
    EXPECT_GE(built, 30);
}

TEST_F(RiderTest, EveryCharacterHasTheStatesAndParametersTheRiderUses) {
    engine::Debug::ClearLines();  // an unknown state or parameter would be logged
    // Every character the shop sells.
    const ShopDatabase* catalogue = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    ASSERT_NE(catalogue, nullptr);
    for (const ShopItem* item : catalogue->characterItems) {
        ASSERT_NE(item->prefab, nullptr) << item->code;
        const std::string name = item->prefab->RootName();
        engine::GameObject* go = engine::Instantiate(*item->prefab);
        auto* anim = go->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr) << name;
        ASSERT_NE(go->GetComponent<Character>()->hatPoint.get(), nullptr) << name;
        for (const char* state : {"Idle", "Jump", "Falling"})
            EXPECT_TRUE(anim->HasState(0, engine::Animator::StringToHash(state))) << name << " " << state;
        EXPECT_EQ(anim->GetInteger("Idle"), -1);
        EXPECT_EQ(anim->GetInteger("DeadRandom"), 0);
        for (const char* trigger : {"Win", "Falling", "Jump", "Dead"}) EXPECT_FALSE(anim->GetBool(trigger)) << trigger;
        // DeadRandom is set before the trigger so that it already holds 2 when the animator
        // chooses a death; that value must lead to Dead_Spin.
        anim->SetInteger("DeadRandom", 2);
        anim->SetTrigger("Dead");
        // The animator is advanced by hand, so the transition is taken without stepping a game
        // frame.
        anim->Advance(0.01f);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dead_Spin")) << name;
        for (const auto& line : engine::Debug::Lines()) ADD_FAILURE() << name << ": " << line.text;
    }
}
