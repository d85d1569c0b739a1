// Reuse of pooled cubes and coins between levels, the one finish segment, and the clear.
#include "flow/PlayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destination.h"
#include "level/GenerateCoin.h"

namespace {

// Each test runs on a pool that has its templates but has handed nothing out, so the list sizes
// checked below count just the objects the test itself asked for.
class ObjectPoolerTest : public testing_support::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeScene(false);  // no level: the controller is never started
        // Loaded after PlayFixture::SetUp, which clears the resource cache, and compared by
        // address below: the pool must get the same cached Material.
        red = engine::Resources::Load<engine::Material>("Materials/Red");
    }
    // The collider is dereferenced unchecked, so pass only cubes, whose template has a
    // BoxCollider; the Coin template has none.
    static engine::Collider& ColliderOf(engine::GameObject* go) { return *go->GetComponent<engine::Collider>(); }
    static const engine::Material* MaterialOf(engine::GameObject* go) {
        return go->GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    const engine::Material* red = nullptr;
};

}  // namespace

TEST_F(ObjectPoolerTest, CubesInUseAreNotHandedOutAgain) {
    engine::GameObject* a = pool->GetCubeFromPooler();
    engine::GameObject* b = pool->GetCubeFromPooler();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->cubePooler.size(), 2u);
    EXPECT_TRUE(ColliderOf(b).Enabled());  // as the template has it
    // The Cube template names no material, so red has to come from the cube item in
    // ShopDatabase.json.
    EXPECT_EQ(MaterialOf(a), red);
}

TEST_F(ObjectPoolerTest, ClearKeepsCubeLayerCubesForReuseAndDiscardsThrownOnes) {
    engine::GameObject* kept = pool->GetCubeFromPooler();
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> thrown = pool->GetCubeFromPooler();
    engine::GameObject* coin = pool->GetCoin();
    kept->transform().SetPosition({3, 1, 7});
    // Leaving the Cube layer is the one thing that marks this cube as thrown; both are still
    // active when the pool is cleared.
    thrown->SetLayer(engine::LayerMask::NameToLayer("Default"));
    // Spoils the look, so that finding red again after reuse proves the pool sets it on each
    // handout and not only on creation.
    kept->GetComponent<engine::MeshRenderer>()->SetMaterial(nullptr);
    pool->CLear();
    Step();
    EXPECT_FALSE(thrown);
    ASSERT_EQ(pool->cubePooler.size(), 1u);
    EXPECT_FALSE(kept->ActiveSelf());
    EXPECT_EQ(kept->transform().Parent(), &pool->transform());
    // Clearing moves the cube under the pool but leaves it where it stood, so whoever takes it
    // next has to place it.
    EXPECT_FLOAT_EQ(kept->transform().Position().z, 7);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->transform().Parent(), &pool->transform());

    EXPECT_EQ(pool->GetCubeFromPooler(), kept);
    EXPECT_TRUE(kept->ActiveSelf());
    // Unlike a new cube, a reused one comes with its collider off.
    EXPECT_FALSE(ColliderOf(kept).Enabled());
    EXPECT_EQ(MaterialOf(kept), red);
    EXPECT_EQ(pool->GetCoin(), coin);
    EXPECT_EQ(pool->coinPooler.size(), 1u);
}

// The cube's own active flag stays on here; only its parent is switched off. The pool therefore
// has to judge by the state in the hierarchy, not by ActiveSelf.
TEST_F(ObjectPoolerTest, CubeUnderAnInactiveParentCountsAsFree) {
    engine::GameObject* cube = pool->GetCubeFromPooler();
    auto* holder = engine::GameObject::Create("Holder");
    cube->transform().SetParent(&holder->transform());
    holder->SetActive(false);
    EXPECT_EQ(pool->GetCubeFromPooler(), cube);
}

TEST_F(ObjectPoolerTest, WithoutCachingEveryRequestMakesANewObjectAndClearDestroysThemAll) {
    pool->isCache = false;
    engine::Ref<engine::GameObject> cube = pool->GetCubeFromPooler();
    engine::Ref<engine::GameObject> coin = pool->GetCoin();
    pool->CLear();
    EXPECT_TRUE(pool->cubePooler.empty() && pool->coinPooler.empty());
    engine::GameObject* again = pool->GetCubeFromPooler();
    // The old cube is compared before the frame runs, and its destruction is checked only after
    // it.
    EXPECT_NE(again, cube.get());
    Step();
    EXPECT_FALSE(cube);
    EXPECT_FALSE(coin);
}

TEST_F(ObjectPoolerTest, FinishSegmentIsMadeOnceAndResetOnEveryRequest) {
    Destination* first = pool->GetDestinationSegment();
    ASSERT_TRUE(first);
    // Flames are off and coins on in a fresh finish, so both are flipped here to show that the
    // next request puts them back.
    first->flameGroup->gameObject().SetActive(true);
    first->generateCoin->transform().GetChild(4)->gameObject().SetActive(false);
    EXPECT_EQ(pool->GetDestinationSegment(), first);
    EXPECT_FALSE(first->flameGroup->gameObject().ActiveSelf());
    EXPECT_TRUE(first->generateCoin->transform().GetChild(4)->gameObject().ActiveSelf());
    pool->CLear();
    EXPECT_EQ(pool->GetDestinationSegment(), first);
}
