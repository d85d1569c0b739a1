// The shop's preview: one character at a time, the cube on its own stand, and the tab decides
// which of the two shows.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "shop/CharacterSpawner.h"
#include "support/EngineTest.h"

using Tessaly::Pendlow::EquipmentType;

namespace {

class CharacterSpawnerTest : public testing_support::EngineTest {
protected:
    // The cube's point is moved off the origin so that a cube's local position and its world
    // position differ, which lets a test tell whether it hangs under that point.
    void SetUp() override {
        EngineTest::SetUp();
        CharacterSpawner::ResetForTests();
        spawner = rt->CreateObject("Preview")->AddComponent<CharacterSpawner>();
        spawner->characterPoint = &rt->CreateObject("CharacterPoint")->transform();
        spawner->cubePoint = &rt->CreateObject("CubePoint")->transform();
        spawner->cubePoint->SetLocalPosition({3, 1, 0});
    }
    static const engine::Template* CubeTemplate() {
        return engine::Resources::Load<engine::Template>("Prefabs/Cubes/Cube_Ruby");
    }
    CharacterSpawner* spawner = nullptr;
};

TEST_F(CharacterSpawnerTest, ASecondCharacterReplacesTheFirst) {
    const auto* model = engine::Resources::Load<engine::Template>("Prefabs/Characters/Character_Robot");
    spawner->SpawnChacracter(model);
    // Held as a Ref, which turns empty once the first character is destroyed; a plain pointer
    // would be left dangling. The step after the second spawn lets that destruction finish before
    // the children are counted.
    engine::Ref<engine::GameObject> first = spawner->CurrentCharacter();
    spawner->SpawnChacracter(model);
    Step();
    EXPECT_FALSE(first);
    ASSERT_NE(spawner->CurrentCharacter(), nullptr);
    EXPECT_EQ(spawner->characterPoint->ChildCount(), 1);
    EXPECT_EQ(spawner->CurrentCharacter()->transform().Parent(), spawner->characterPoint.get());
}

// A local position of zero together with a world position of (3, 1, 0) shows that the cube is a
// child of its point and adds no offset of its own.
TEST_F(CharacterSpawnerTest, TheCubeStandsAtItsPointAndTakesNewMaterials) {
    spawner->SpawnCube(CubeTemplate());
    ASSERT_TRUE(spawner->currentCube);
    EXPECT_EQ(spawner->currentCube->transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(spawner->currentCube->transform().Position(), (engine::Vector3{3, 1, 0}));
    const auto* gold = engine::Resources::Load<engine::Material>("Materials/Cube_Gold");
    spawner->ChangeCube(gold);
    // This compares pointers, so the renderer has to hold the loaded material itself and not a
    // copy.
    EXPECT_EQ(spawner->currentCube->GetComponent<engine::MeshRenderer>()->GetMaterial(), gold);
}

// One spawner goes through all the cases in turn, so each change must hide one stand as well as
// show the other. The cast value 7 is handled like Hat and Cloth: whatever is not Cube here shows
// the character.
TEST_F(CharacterSpawnerTest, TheTabDecidesWhatShows) {
    struct Case {
        EquipmentType type;
        bool character, cube;
    };
    for (auto c : {Case{EquipmentType::Cube, false, true}, Case{EquipmentType::Hat, true, false},
                   Case{EquipmentType::Cube, false, true}, Case{EquipmentType::Cloth, true, false},
                   Case{static_cast<EquipmentType>(7), true, false}}) {
        spawner->OnTabChange(c.type);
        EXPECT_EQ(spawner->characterPoint->gameObject().ActiveSelf(), c.character) << static_cast<int>(c.type);
        EXPECT_EQ(spawner->cubePoint->gameObject().ActiveSelf(), c.cube) << static_cast<int>(c.type);
    }
}

}  // namespace
