// How a parsed level becomes the road, its markers and the placed objects.
#include <cmath>

#include "flow/PlayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destination.h"

using engine::Vector3;

namespace {

// Every scenario follows the same path: level text goes in, the scene is built from it, and the
// resulting groups under `game` are inspected. Positions are compared within 1e-3 because yaw
// rotations leave small rounding errors.
class SceneAssemblyTest : public testing_support::PlayFixture {
protected:
    // The level text is handed over before the scene is made, so the scene is built from this
    // text. The closing frame lets the scene run once before anything is checked.
    void Start(const std::string& level1) {
        Level(1, level1);
        MakeScene();
        Step();
    }
    // Walks the path in order, skips null entries and returns the first match, or null when no
    // marker has that name. The pointer is borrowed from the path, so callers keep it only while
    // the scene lives and test it before use.
    engine::Transform* Marker(const std::string& name) {
        for (const auto& t : game->Path())
            if (t && t->gameObject().Name() == name) return t.get();
        return nullptr;
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

// Six entries, 0 to 5, give markers for 1, 2 and 3 only. The opening road gets none, entry 4 gets
// none because it is next to last, and entry 5 becomes the finish, which brings Destination and
// Bonus.
TEST_F(SceneAssemblyTest, TurnGetsPivotAndTheMarkerAfterItLiesTenUnitsOn) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1", "Turn 0 0 20 0 1", "Road -10 0 30 -90 1",
                          "Road -20 0 30 -90 1", "Road -40 0 30 -90 1"])");
    EXPECT_EQ(Names(game->Path()), (std::vector<std::string>{"1", "2", "3", "Destination", "Bonus"}));
    ASSERT_TRUE(Marker("2") && Marker("3"));
    ASSERT_EQ(Marker("2")->ChildCount(), 1);
    EXPECT_EQ(Marker("2")->GetChild(0)->gameObject().Name(), "Pivot");
    // The turn stands at (0, 0, 20), so its pivot is 5 units to the left, the side towards which
    // the road continues.
    ExpectNear(Marker("2")->GetChild(0)->Position(), {-5, 0, 20});
    EXPECT_EQ(Marker("1")->ChildCount(), 0);
    // Entry 3 faces -x: its marker lies 10 units further along that way.
    ExpectNear(Marker("3")->Position(), {-20, 0, 30});
    ExpectNear(Marker("3")->Forward(), {-1, 0, 0});
    // Five entries are placed; the last one only marks the finish, which stands there.
    int roads = 0;
    // The comparison adds 1 for each child not named "Finish", so the finish is left out although
    // it shares the group with the roads.
    for (engine::Transform* t : game->segmentGroup->Children()) roads += t->gameObject().Name() != "Finish";
    EXPECT_EQ(roads, 5);
    for (const auto& t : game->Path()) EXPECT_EQ(t->Parent(), game->waypointGroup.get());
}

// The second turn is written at (0, 0, 20) with yaw -90, so it faces -x and its marker ends 10
// units along that way, at (-10, 0, 20). The road after it faces -z, which takes its marker from z
// = 30 back to z = 20.
TEST_F(SceneAssemblyTest, SecondTurnInARowIsMovedOnAndHasAPivot) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Turn 0 0 10 0 1", "Turn 0 0 20 -90 1", "Road 0 0 30 -180 1",
                          "Road 0 0 40 -180 1"])");
    EXPECT_EQ(Names(game->Path()), (std::vector<std::string>{"1", "2", "3", "Destination", "Bonus"}));
    engine::Transform* second = Marker("2");
    ASSERT_TRUE(second);
    ExpectNear(second->Position(), {-10, 0, 20});
    ASSERT_EQ(second->ChildCount(), 1);
    EXPECT_EQ(second->GetChild(0)->gameObject().Name(), "Pivot");
    ExpectNear(Marker("3")->Position(), {0, 0, 20});
}

TEST_F(SceneAssemblyTest, PivotSideAndDistanceFollowTheTurnsScale) {
    struct Case {
        const char* scale;
        float localX;
    };
    // The pivot's local x is -5 times the scale: 1 gives -5, 2 gives -10, and a mirrored turn of
    // -1 gives +5, on the right.
    for (const Case c : {Case{"1", -5}, Case{"2", -10}, Case{"-1", 5}}) {
        SCOPED_TRACE(c.scale);
        Level(1, std::string(R"("segments": ["Turn 0 0 0 0 )") + c.scale + R"(", "Road 0 0 10 0 1"])");
        // The old runtime goes first, then the singletons are reset, then a new runtime is made
        // for MakeScene. Without this, a case would meet the objects of the one before it.
        rt.reset();
        GameController::ResetForTests();
        ObjectPooler::ResetForTests();
        DatabaseLoader::ResetForTests();
        Tessaly::Pendlow::EnviromentManager::ResetForTests();
        rt = std::make_unique<engine::Runtime>();
        MakeScene();
        Step();
        // A turn gets a marker even as entry 0, where an opening road has none.
        engine::Transform* turn = Marker("0");
        ASSERT_TRUE(turn && turn->ChildCount() == 1);
        ExpectNear(turn->GetChild(0)->LocalPosition(), {c.localX, 0, 0});
    }
}

// The finish takes its position from the last entry but its direction from the entry before. Here
// the yaw of 90 makes it face +x, although the last entry itself says 0.
TEST_F(SceneAssemblyTest, FinishStandsAtTheLastEntryTurnedLikeTheOneBefore) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 90 1", "Road 30 0 50 0 1"])");
    Destination* finish = pool->GetDestinationSegment();
    ASSERT_TRUE(finish);
    ExpectNear(finish->transform().Position(), {30, 0, 50});
    ExpectNear(finish->transform().Forward(), {1, 0, 0});
    EXPECT_EQ(finish->transform().Parent(), game->segmentGroup.get());
    EXPECT_EQ(game->destination_id, finish->gameObject().GetInstanceID());
    // Both markers are measured from the finish along its forward axis, so the distance shows up
    // in x: 30 + 7.5 = 37.5, with z staying at 50.
    ExpectNear(Marker("Destination")->Position(), {37.5f, 0, 50});
    ExpectNear(Marker("Bonus")->Position(), {30 + finish->TargetOffsetZ(), 0, 50});
    EXPECT_EQ(game->Path().back()->gameObject().Name(), "Bonus");
}

TEST_F(SceneAssemblyTest, ReplayReusesTheFinishAndMakesEverythingElseAnew) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1", "Road 0 0 20 0 1"],
             "obstacles": ["Wall 0 0 12 0"], "cubes": ["Box 0 0 5 0", "0 0 6 0"], "items": ["Magnet 0 0.5 8 0"])");
    // These are Refs and not plain pointers because they turn false once their object is
    // destroyed, which is what the checks after the replay rely on.
    engine::Ref<engine::GameObject> finish = &pool->GetDestinationSegment()->gameObject();
    engine::Ref<engine::GameObject> road = &game->segmentGroup->GetChild(0)->gameObject();
    engine::Ref<engine::GameObject> wall = &game->obstacleGroup->GetChild(0)->gameObject();
    engine::Ref<engine::GameObject> item = &game->itemGroup->GetChild(0)->gameObject();
    game->FinishGame(false);
    game->PlayAgain();
    Step();
    EXPECT_TRUE(finish);
    EXPECT_FALSE(road);
    EXPECT_FALSE(wall);
    EXPECT_FALSE(item);
    EXPECT_EQ(game->segmentGroup->ChildCount(), 3);  // two roads and the finish
    EXPECT_EQ(game->obstacleGroup->ChildCount(), 1);
    EXPECT_EQ(game->itemGroup->ChildCount(), 1);
    EXPECT_EQ(game->cubeGroup->ChildCount(), 2);
    // Equal counts mean that no marker of the first run is left in the group beside the new ones.
    EXPECT_EQ(game->waypointGroup->ChildCount(), static_cast<int>(game->Path().size()));
    EXPECT_EQ(game->state, GameState::None);
}

// The written height of 3 is ignored for both kinds of cube. One without a prefab name is placed
// at y = 0.5, and one with its own prefab at y = 0. Coins keep the height they were given.
TEST_F(SceneAssemblyTest, CubesRestOnTheRoadWhateverHeightTheLevelSays) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1"], "cubes": ["1 3 5 0", "Box 2 3 6 45"],
             "coins": ["0 0.5 7 0"])");
    ASSERT_EQ(game->cubeGroup->ChildCount(), 2);
    engine::Transform* plain = game->cubeGroup->GetChild(0);
    engine::Transform* own = game->cubeGroup->GetChild(1);
    ExpectNear(plain->Position(), {1, 0.5f, 5});
    ExpectNear(own->Position(), {2, 0, 6});
    EXPECT_NEAR(own->EulerAngles().y, 45, 1e-3f);
    // The corrected height is also stored in the level data, so later readers of the list see
    // where the cube really is.
    EXPECT_FLOAT_EQ((*game->levelData->Cubes())[0].position.y, 0.5f);
    EXPECT_FLOAT_EQ((*game->levelData->Cubes())[1].position.y, 0);
    const engine::Material* red = engine::Resources::Load<engine::Material>("Materials/Red");
    for (engine::Transform* cube : {plain, own}) {
        // Pointers are compared, so the cubes must share the loaded material itself; a copy that
        // looks the same would fail.
        EXPECT_EQ(cube->gameObject().GetComponent<engine::MeshRenderer>()->GetMaterial(), red);
        EXPECT_TRUE(cube->gameObject().GetComponent<engine::Collider>()->Enabled());
    }
    ASSERT_EQ(game->coinGroup->ChildCount(), 1);
    ExpectNear(game->coinGroup->GetChild(0)->Position(), {0, 0.5f, 7});
}

// An obstacle can stand in the scene without adding to obstacleChildCubes, so that list may be
// empty while obstacleGroup is not.
TEST_F(SceneAssemblyTest, CircleObstacleWithoutCubeColumnsIsPlacedButNotListed) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1"], "obstacles": ["Group_1 0 0 5 30"])");
    ASSERT_EQ(game->obstacleGroup->ChildCount(), 1);
    ExpectNear(game->obstacleGroup->GetChild(0)->Position(), {0, 0, 5});
    EXPECT_TRUE(game->obstacleChildCubes.empty());
}

// Clearing a null parent must do nothing, and clearing a group without children must leave it
// usable and empty.
TEST_F(SceneAssemblyTest, DestroyAllChildToleratesAbsentAndEmptyParents) {
    Start(R"("segments": ["Road 0 0 0 0 1", "Road 0 0 10 0 1"])");
    game->DestroyAllChild(nullptr);
    game->DestroyAllChild(game->itemGroup.get());
    Step();
    EXPECT_EQ(game->itemGroup->ChildCount(), 0);
}
