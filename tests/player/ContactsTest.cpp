// Contacts that add to the rider: cube objects of one, two and three cubes, coins and slopes,
// and tags that select no rule.
#include "player/RiderFixture.h"

using testing_support::RiderTest;

namespace {

// Contacts are passed straight to OnTriggerEnter, so no physics step is needed. With three cubes
// the holder starts at 3, jumps to 5 on contact and settles at 4, on top of the new cube at 3.5.
TEST_F(RiderTest, SingleCubeJoinsTheTopAndTheCharacterHopsOntoIt) {
    MakeRider(3);
    auto* cube = engine::Instantiate(*Template("Prefabs/Track/Cube"))->GetComponent<engine::BoxCollider>();
    cube->transform().SetPosition({0.3f, 0.5f, 4});
    player->OnTriggerEnter(*cube);
    EXPECT_FLOAT_EQ(Holder(), 5);  // lifted at once, one above where it lands
    EXPECT_EQ(player->CubeStack().back().transform.get(), &cube->transform());
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f}));
    // The joined cube's collider is switched off so that it cannot act as a pickup again while it
    // rides along.
    EXPECT_FALSE(cube->Enabled());
    EXPECT_TRUE(TriggerSet("Jump"));
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(Holder(), 4);
}

// The height is rounded with halves going to the even number: 1.5 and 2.5 both count as two cubes,
// and 2.6 is the first here to count as three. Rounding halves up would make 2.5 three.
TEST_F(RiderTest, BoundsHeightDecidesHowManyCubesAPickupIs) {
    struct Case {
        float height;
        int added;
        bool joinsItself;
    };
    for (Case c : {Case{1.4f, 1, true}, Case{1.5f, 2, false}, Case{2.5f, 2, false}, Case{2.6f, 3, false}}) {
        // Each case needs a new rider and stack, so the fixture is rebuilt by hand inside the
        // loop.
        TearDown();
        SetUp();
        MakeRider(2);
        auto* thing = Prop("Cube", {0, 0, 6}, {1, c.height, 1}, {0, c.height / 2, 0});
        player->OnTriggerEnter(*thing);
        ASSERT_EQ(player->CubeStack().size(), 2u + c.added) << "height " << c.height;
        // A one-cube pickup becomes part of the stack and stays active. A taller one is hidden,
        // and separate cubes take its place.
        EXPECT_EQ(thing->gameObject().ActiveSelf(), c.joinsItself) << "height " << c.height;
        for (int i = 0; i < 2 + c.added; ++i) EXPECT_FLOAT_EQ(Heights()[i], i + 0.5f) << "height " << c.height;
        RunFor(0.4f);
        // The holder rises by the real height and not by the cube count: 2.6 adds three cubes but
        // lifts it to 4.6.
        EXPECT_NEAR(Holder(), 2 + c.height, 1e-4f);
    }
}

TEST_F(RiderTest, ThreeCubeObjectBecomesThreePoolCubes) {
    MakeRider(2);
    auto* tall = engine::Instantiate(*Template("Prefabs/Track/Cube_3"))->GetComponent<engine::BoxCollider>();
    tall->transform().SetPosition({0, 0.5f, 8});
    player->OnTriggerEnter(*tall);
    EXPECT_FALSE(tall->gameObject().ActiveSelf());
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f}));
    for (const CacheCube& c : player->CubeStack()) {
        EXPECT_EQ(c.transform->Parent(), &player->transform());
        EXPECT_FALSE(c.transform->GetComponent<engine::Collider>()->Enabled());
    }
}

// No frame is stepped between the two contacts, so the count must not depend on a once-per-frame
// update.
TEST_F(RiderTest, TwoCoinsInOneFrameCountTwo) {
    MakeRider(1);
    auto* a = Prop("Coin", {0, 0.5f, 3}, {1, 1, 1});
    auto* b = Prop("Coin", {0, 0.5f, 3.2f}, {1, 1, 1});
    player->OnTriggerEnter(*a);
    player->OnTriggerEnter(*b);
    EXPECT_EQ(player->CoinCollected(), 2);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_FALSE(b->gameObject().ActiveSelf());
}

// Distance is measured in the road plane. The near slope is about 0.58 units away (0.5 and 0.3)
// and raises the rider by 1.5; leaving it brings the rider back to 0.
TEST_F(RiderTest, SlopeRaisesOnlyARiderCloseToItsStart) {
    MakeRider(1);
    auto* near = Prop("Slope", {0.5f, 0, 0.3f}, {1.2f, 2.5f, 4});
    player->OnTriggerEnter(*near);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().y, 1.5f);
    player->OnTriggerExit(*near);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().y, 0);

    auto* far = Prop("Slope", {0.7f, 0, 0.5f}, {1.2f, 2.5f, 4});  // 0.86 units away
    player->OnTriggerEnter(*far);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().y, 0);
    EXPECT_FALSE(player->isOnSlope);
    // The height is set by hand to a value that no slope gave, so an exit that wrongly lowers the
    // rider would show as 0.
    player->transform().SetLocalPosition({0, 0.7f, 0});
    player->OnTriggerExit(*far);  // an exit without a raise leaves the height alone
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().y, 0.7f);
}

// Both entering and leaving are tried, since a rule could hang on either. Stack, coins and game
// state must all stay as they were.
TEST_F(RiderTest, OtherTagsSelectNoRule) {
    MakeRider(2);
    for (const char* tag : {"Road", "Turn", "Detector", "Player", "Untagged"}) {
        auto* thing = Prop(tag, {0, 0, 2}, {1, 1, 1});
        player->OnTriggerEnter(*thing);
        player->OnTriggerExit(*thing);
    }
    EXPECT_EQ(player->CubeStack().size(), 2u);
    EXPECT_EQ(player->CoinCollected(), 0);
    EXPECT_EQ(gc->state, GameState::None);
}

}  // namespace
