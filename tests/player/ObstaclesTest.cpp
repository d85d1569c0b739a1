// The rules that take cubes away: walls of cube columns, single obstacles, lava and holes,
// hills, traps, and the rows of the finish's bonus road.
#include <functional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Obstacle.h"
#include "player/Trap.h"
#include "player/RiderFixture.h"

using engine::Vector3;
using testing_support::RiderTest;

namespace {

// The tests hand colliders straight to the player's OnTriggerEnter and OnTriggerExit, which lets
// them choose the moment of contact; Step and RunFor then let the timers, drops and animations run
// on. SetUp puts the game in Playing by hand, since no test here starts a run through the menu.
class ObstacleTest : public RiderTest {
protected:
    void SetUp() override {
        RiderTest::SetUp();
        gc->state = GameState::Playing;
    }
    /// A wall `masks.size()` columns wide with its origin on the road's centre line, `z` ahead.
    engine::BoxCollider* Wall(std::vector<uint32_t> masks, std::vector<int32_t> counts, float z = 0.8f) {
        int w = static_cast<int>(masks.size());
        // Column i stands at x = i - w/2 with w/2 cut to a whole number, and the box centre is the
        // mean of those places. Five columns run from -2 to 2 with centre 0; two columns stand at
        // -1 and 0, so their centre is -0.5.
        auto* box = Prop("Obstacle", {0, 0, z}, {static_cast<float>(w), 6, 0.6f}, {(w - 1) / 2.0f - w / 2, 3, 0});
        auto* wall = box->gameObject().AddComponent<Obstacle>();
        wall->holePosition = std::move(masks);
        wall->cubeNumber = std::move(counts);
        return box;
    }
    bool Lost() const { return gc->state == GameState::Finish && !gc->IsWin(); }
    bool Won() const { return gc->state == GameState::Finish && gc->IsWin(); }

    /// How long each survivor's drop takes: the last moment its height changed.
    void ExpectDropDurations(const std::vector<float>& durations) {
        // The survivors are taken from the stack as it is now, so call this right after the
        // contact, before any frame has run; a drop already under way would be timed short.
        std::vector<engine::Ref<engine::Transform>> cubes;
        for (const CacheCube& c : player->CubeStack()) cubes.push_back(c.transform);
        std::vector<float> last(cubes.size(), 0), ends(cubes.size(), 0);
        for (size_t i = 0; i < cubes.size(); ++i) last[i] = cubes[i]->LocalPosition().y;
        // 400 frames of 0.01 s make 4 s, well past the longest drop expected here, 1.65 s.
        for (int f = 1; f <= 400; ++f) {
            Step(1, 0.01f);
            for (size_t i = 0; i < cubes.size(); ++i)
                if (cubes[i]->LocalPosition().y != last[i]) {
                    last[i] = cubes[i]->LocalPosition().y;
                    ends[i] = f * 0.01f;
                }
        }
        ASSERT_EQ(ends.size(), durations.size());
        for (size_t i = 0; i < ends.size(); ++i) {
            // Times are read in whole frames of 0.01 s, so a drop may seem to end a frame early or
            // late.
            EXPECT_NEAR(ends[i], durations[i], 0.015f) << "cube " << i;
            EXPECT_FLOAT_EQ(last[i], player->CubeStack()[i].targetPosition) << "cube " << i;
        }
    }
    bool Dead() const {
        auto info = player->CharacterAnimator()->GetCurrentAnimatorStateInfo(0);
        return info.IsName("Dead_Back") || info.IsName("Dead_Front") || info.IsName("Dead_Spin");
    }
};

// Bit i of the mask stops cube i, counted from the bottom. Mask 0b101 against four cubes stops
// cubes 0 and 2, and cubes 1 and 3 close up to heights 0.5 and 1.5. Mask 0b00111 against three
// cubes stops them all, so the run is lost and the stack keeps its heights. All three columns
// carry the same mask, so the column met makes no difference.
TEST_F(ObstacleTest, WallColumnsLeaveTheirCubesBehind) {
    struct Case {
        uint32_t mask;
        int stack;
        std::vector<float> left;
        bool crash;
    };
    for (const Case& c : {Case{0b00111, 5, {0.5f, 1.5f}, false}, Case{0b00111, 3, {0.5f, 1.5f, 2.5f}, true},
                          Case{0b101, 4, {0.5f, 1.5f}, false}, Case{0, 3, {0.5f, 1.5f, 2.5f}, false}}) {
        // Each case needs a fresh scene and a run in play. Tearing down first keeps the calls
        // paired with the SetUp before the test body and the TearDown after it.
        TearDown();
        SetUp();
        MakeRider(c.stack);
        // A copy, because the stopped cubes leave the player's stack and are looked up below by
        // their old index.
        auto before = player->CubeStack();
        player->OnTriggerEnter(*Wall({c.mask, c.mask, c.mask}, {3, 3, 3}));
        RunFor(1.5f);
        EXPECT_EQ(Lost(), c.crash) << "mask " << c.mask << " stack " << c.stack;
        EXPECT_EQ(Heights(), c.left) << "mask " << c.mask << " stack " << c.stack;
        if (c.crash) continue;
        EXPECT_FLOAT_EQ(Holder(), static_cast<float>(c.left.size()));
        for (int i = 0; i < c.stack; ++i) {
            // A shift by 32 or more is undefined for a 32-bit mask, so a cube above bit 31 counts
            // as not stopped.
            bool stopped = i < 32 && ((c.mask >> i) & 1);
            EXPECT_EQ(before[i].transform->Parent() == nullptr, stopped) << "cube " << i;
            if (stopped) {
                EXPECT_FLOAT_EQ(before[i].transform->Position().y, i + 0.5f);  // stays where it stood
            }
        }
    }
}

TEST_F(ObstacleTest, SurvivorsDropOneAfterAnotherAndTheCharacterFalls) {
    MakeRider(5);
    player->OnTriggerEnter(*Wall({0b00111, 0b00111, 0b00111}, {3, 3, 3}));
    EXPECT_TRUE(TriggerSet("Falling"));
    ExpectDropDurations({0.3f, 0.45f});
    EXPECT_FLOAT_EQ(Holder(), 2);
}

TEST_F(ObstacleTest, CharacterLandsWhenTheLastSurvivorDoes) {
    MakeRider(5);
    player->OnTriggerEnter(*Wall({0b00111, 0b00111, 0b00111}, {3, 3, 3}));
    RunFor(0.59f);
    EXPECT_NE(Holder(), 2);
    RunFor(0.03f);
    EXPECT_FLOAT_EQ(Holder(), 2);
}

TEST_F(ObstacleTest, TallStackBehindALowWallDropsInPairs) {
    MakeRider(20);
    player->OnTriggerEnter(*Wall({0b11, 0b11, 0b11}, {2, 2, 2}));
    // Survivors are indices 2..19; the duration grows only after the even ones.
    std::vector<float> expected;
    // Cube 2 takes 0.3 s, cubes 3 and 4 take 0.45 s, cubes 5 and 6 take 0.6 s, and so on up to
    // cube 19 with 1.65 s.
    float d = 0.3f;
    for (int i = 2; i < 20; ++i) {
        expected.push_back(d);
        if (i % 2 == 0) d += 0.15f;
    }
    ExpectDropDurations(expected);
    EXPECT_EQ(player->CubeStack().size(), 18u);
}

TEST_F(ObstacleTest, TheColumnInFrontOfTheRiderDecides) {
    // Column c stops its bottom c + 1 cubes, so the survivors tell which column was used.
    struct Case {
        float offset;
        size_t left;
    };
    // The stack of 7 keeps 6 - c cubes. Offset 0 meets the middle column, 2, and leaves 4. Halves
    // go to the even side: 0.5 still meets column 2, while 1.5 meets column 4 and -1.5 column 0.
    // Offsets beyond the wall, such as 9 and -9, use the outermost column.
    for (Case c : {Case{0, 4}, Case{0.5f, 4}, Case{1.5f, 2}, Case{-1.5f, 6}, Case{-0.6f, 5}, Case{9, 2}, Case{-9, 6}}) {
        TearDown();
        SetUp();
        MakeRider(7);
        auto* wall = Wall({0b1, 0b11, 0b111, 0b1111, 0b11111}, {1, 2, 3, 4, 5});
        player->transform().SetLocalPosition({c.offset, 0, 0});
        player->OnTriggerEnter(*wall);
        EXPECT_EQ(player->CubeStack().size(), c.left) << "offset " << c.offset;
    }
}

TEST_F(ObstacleTest, ATurnedWallCountsColumnsAlongItsOwnRightAxis) {
    MakeRider(7);
    auto* wall = Wall({0b1, 0b11, 0b111, 0b1111, 0b11111}, {1, 2, 3, 4, 5}, 0);
    wall->transform().SetPosition({10, 0, 0});
    wall->transform().SetEulerAngles({0, 90, 0});  // its right axis is world -z
    // Two units along world -z is +2 on the wall's right axis, hence column 4, which stops five of
    // the seven. Counting along world x instead would give an offset of -0.8, column 1 and five
    // cubes left.
    follower->transform().SetPosition({9.2f, 0, -2});
    player->OnTriggerEnter(*wall);
    EXPECT_EQ(player->CubeStack().size(), 2u);
}

TEST_F(ObstacleTest, SingleObstacleTakesItsHeightFromTheBottom) {
    struct Case {
        float height;
        int stack;
        bool crash;
        size_t left;
    };
    // The stack must be taller than the block: 2 against 2 ends the run with both cubes still in
    // the stack, while 2 against 3 takes two and leaves one.
    for (Case c : {Case{2, 2, true, 2}, Case{2, 3, false, 1}, Case{1, 1, true, 1}, Case{3, 5, false, 2}}) {
        TearDown();
        SetUp();
        MakeRider(c.stack);
        auto* block = Prop("ObstacleSingle", {0, 0, 1}, {1, c.height, 1}, {0, c.height / 2, 0});
        player->OnTriggerEnter(*block);
        // If this second entry counted, the single cube left from 3 against 2 would meet the block
        // again and the run would be lost.
        player->OnTriggerEnter(*block);  // one obstacle acts once per contact
        RunFor(1);
        EXPECT_EQ(Lost(), c.crash) << c.height << " against " << c.stack;
        ASSERT_EQ(player->CubeStack().size(), c.left);
        if (!c.crash) {
            EXPECT_FLOAT_EQ(Heights()[0], 0.5f);
        }
        player->OnTriggerExit(*block);
        EXPECT_FALSE(player->isImpact);
    }
}

// Of three cubes the first goes on entry, the second at about 0.1 s and the third at about 0.2 s,
// which ends the run. The loop notes the time whenever the stack's size changes, so the tolerance
// allows for one frame of 0.01 s.
TEST_F(ObstacleTest, LavaTakesACubeEveryTenthOfASecondUntilTheRunIsLost) {
    MakeRider(3);
    auto* lava = Prop("Lava", {0, 0, 0}, {5, 1, 4});
    player->OnTriggerEnter(*lava);
    EXPECT_EQ(player->CubeStack().size(), 2u);  // the first goes at once
    std::vector<float> losses;
    size_t count = 2;
    for (float t = 0.01f; t < 0.5f; t += 0.01f) {
        Step(1, 0.01f);
        if (player->CubeStack().size() != count) {
            count = player->CubeStack().size();
            losses.push_back(t);
        }
    }
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_NEAR(losses[0], 0.1f, 0.011f);
    EXPECT_NEAR(losses[1], 0.2f, 0.011f);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(Dead());
}

TEST_F(ObstacleTest, LeavingAHoleEarlyKeepsTheRest) {
    MakeRider(4);
    auto* hole = Prop("DestroyHole", {0, 0, 0}, {5, 1, 3});
    player->OnTriggerEnter(*hole);
    // Leaving at 0.05 s comes before the next cube is due at 0.1 s, so only the one taken on entry
    // is gone. The full second afterwards shows that the exit really stopped the loss.
    RunFor(0.05f);
    player->OnTriggerExit(*hole);
    RunFor(1);
    EXPECT_EQ(Heights(), (std::vector<float>{0.5f, 1.5f, 2.5f}));
    EXPECT_FLOAT_EQ(Holder(), 3);
    EXPECT_FALSE(Lost());
}

TEST_F(ObstacleTest, DestroyZoneTakesNothingOnceTheRunHasEnded) {
    MakeRider(4);
    player->OnTriggerEnter(*Prop("Lava", {0, 0, 0}, {5, 1, 4}));
    gc->FinishGame(true);  // won by another rule while standing in the lava
    // At a cube every tenth of a second this is ample time to lose the other three, so the loss
    // has to stop with the run.
    RunFor(1);
    EXPECT_EQ(player->CubeStack().size(), 3u);
    EXPECT_TRUE(gc->IsWin());
    EXPECT_FALSE(Dead());
}

TEST_F(ObstacleTest, HillKeepsFourCubesAtItsFootAndTheRestRideOver) {
    MakeRider(5);
    auto* hill = Prop("Hill", {0, 0, 3}, {5, 6, 6});
    // Fetched before the contact, since this cube is among those that leave the stack.
    auto bottom = player->CubeStack()[0].transform;
    player->OnTriggerEnter(*hill);
    ASSERT_EQ(player->CubeStack().size(), 1u);
    EXPECT_EQ(bottom->Parent(), nullptr);
    EXPECT_FLOAT_EQ(Heights()[0], 4.5f);  // rides on the hill, 4 above the road
    EXPECT_FLOAT_EQ(player->GetComponent<engine::CapsuleCollider>()->center.y, 4.5f);
    EXPECT_FLOAT_EQ(player->_mSkidmarkOffset.y, 4);
    // Past the hill everything comes down by the same 4 units: the cube from 4.5 to 0.5, the
    // capsule's centre with it, and the holder to 1, the height of a one-cube stack.
    player->OnTriggerExit(*hill);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Heights()[0], 0.5f);
    EXPECT_FLOAT_EQ(Holder(), 1);
    EXPECT_FLOAT_EQ(player->GetComponent<engine::CapsuleCollider>()->center.y, 0.5f);
    EXPECT_FALSE(Lost());
}

// The hill keeps four cubes, so at least five are needed to have one left to ride on. A stack of
// exactly four is lost, and none of its cubes is taken off.
TEST_F(ObstacleTest, HillTooHighForTheStackEndsTheRun) {
    MakeRider(4);
    player->OnTriggerEnter(*Prop("Hill", {0, 0, 3}, {5, 6, 6}));
    EXPECT_TRUE(Lost());
    EXPECT_EQ(player->CubeStack().size(), 4u);
}

// The thrown cubes become free bodies: out of the rider's hierarchy, on the Default layer, with a
// mass of 3 and solid colliders in place of triggers. The rider stops, and its own capsule is
// switched off.
TEST_F(ObstacleTest, TrapThrowsEveryCubeForwardAndEndsTheRun) {
    MakeRider(3);
    player->OnTriggerEnter(*Prop("Trap", {0, 0, 1}, {5, 1, 0.4f}));
    EXPECT_TRUE(Lost());
    EXPECT_EQ(follower->moveSpeed, 0);
    EXPECT_FALSE(player->GetComponent<engine::CapsuleCollider>()->Enabled());
    ASSERT_EQ(player->CubeStack().size(), 3u);  // the records stay until the next reset
    for (const CacheCube& c : player->CubeStack()) {
        EXPECT_EQ(c.transform->Parent(), nullptr);
        EXPECT_EQ(c.transform->gameObject().Layer(), engine::LayerMask::NameToLayer("Default"));
        auto* body = c.transform->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mass, 3);
        auto* col = c.transform->GetComponent<engine::Collider>();
        EXPECT_TRUE(col->Enabled());
        EXPECT_FALSE(col->isTrigger);
    }
    Step(2, 0.02f);
    EXPECT_NEAR(player->CubeStack()[0].transform->GetComponent<engine::Rigidbody>()->Velocity().z, 2.0f, 1e-3f);
    RunFor(0.6f);
    EXPECT_NEAR(Holder(), 0, 1e-4f);  // 3 high: down in half a second
}

// Rows 1 to 3 each take a cube, leaving 3, 2 and 1. The fourth row finds a single cube, which
// stays in the stack, and wins the run. The multiplier is then 3, matching the three rows that
// took a cube.
TEST_F(ObstacleTest, FinishRowsWithFourCubesPayThreeTimes) {
    MakeRider(4);
    engine::Transform& cam = engine::Camera::main()->transform();
    const float camY = cam.Position().y;
    for (int row = 1; row <= 4; ++row) {
        follower->transform().SetPosition({0, 0, 100.0f + row});
        auto* step = Prop("Destination", {0, 0, 100.0f + row - 0.2f}, {6, 1, 1});
        player->OnTriggerEnter(*step);
        EXPECT_EQ(Won(), row == 4) << "row " << row;
        EXPECT_EQ(player->CubeStack().size(), static_cast<size_t>(row < 4 ? 4 - row : 1)) << "row " << row;
        Step(1);
    }
    EXPECT_EQ(player->CoinMultiplier(), 3);
    EXPECT_FLOAT_EQ(player->transform().Position().z, 104 - 0.2f - 0.5f);  // half a cube before the last row
    RunFor(0.5f);
    EXPECT_TRUE(player->CharacterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Win"));
    // Three rises along the rig the camera hangs from (the orbit after the win, which begins while
    // the last rise is under way, tilts that one by a hair).
    EXPECT_NEAR(cam.Position().y, camY + 3 * cam.Parent()->Up().y, 0.01f);
    // Three units above the 0.5 of a rider on the road, one for each row climbed.
    EXPECT_FLOAT_EQ(player->GetComponent<engine::CapsuleCollider>()->center.y, 3.5f);
}

// The rider is lifted to 1.5, over a row placed at 0.9, so the row takes no cube but still adds to
// the multiplier.
TEST_F(ObstacleTest, ARowBelowTheRiderOnlyCounts) {
    MakeRider(3);
    player->transform().SetLocalPosition({0, 1.5f, 0});
    player->OnTriggerEnter(*Prop("Destination", {0, 0.9f, 0}, {6, 1, 1}));
    EXPECT_EQ(player->CubeStack().size(), 3u);
    EXPECT_EQ(player->CoinMultiplier(), -1 + 1 + 1);  // raw count 1 pays once
}

}  // namespace

namespace {

using Tessaly::Pendlow::FailReason;

// Each rule that ends a run says what ended it; a won run and a run still going say nothing.
TEST_F(ObstacleTest, ALostRunKnowsWhatEndedIt) {
    struct Case {
        const char* what;
        int stack;
        std::function<void()> hit;
        FailReason reason;
    };
    auto trap = [this](FailReason kind) {
        // The inner function keeps its own copy of the kind, as it runs long after the outer call
        // has returned.
        return [this, kind] {
            auto* bar = Prop("Trap", {0, 0, 1}, {5, 1, 0.4f});
            // A plain trap gets no component, so that case checks that the player falls back on
            // FailReason::Trap when the collider names no reason.
            if (kind != FailReason::Trap) bar->gameObject().AddComponent<Tessaly::Trap>()->failReason = kind;
            player->OnTriggerEnter(*bar);
        };
    };
    // The list is built once, but each case runs on a new rider. The functions capture this and
    // not the player, so they read whichever player the latest SetUp and MakeRider left in the
    // fixture.
    const std::vector<Case> cases = {
        {"wall column", 3, [this] { player->OnTriggerEnter(*Wall({0b111}, {3})); }, FailReason::Wall},
        {"single block", 2, [this] { player->OnTriggerEnter(*Prop("ObstacleSingle", {0, 0, 1}, {1, 2, 1})); },
         FailReason::Wall},
        {"lava", 2, [this] { player->OnTriggerEnter(*Prop("Lava", {0, 0, 0}, {5, 1, 4})); }, FailReason::Lava},
        {"hole", 2, [this] { player->OnTriggerEnter(*Prop("DestroyHole", {0, 0, 0}, {5, 1, 3})); },
         FailReason::Hole},
        {"hill", 3, [this] { player->OnTriggerEnter(*Prop("Hill", {0, 0, 3}, {5, 6, 6})); }, FailReason::Hill},
        {"saw", 3, trap(FailReason::Saw), FailReason::Saw},
        {"ram", 3, trap(FailReason::Ram), FailReason::Ram},
        {"bar", 3, trap(FailReason::Bar), FailReason::Bar},
        {"unnamed trap", 3, trap(FailReason::Trap), FailReason::Trap},
        {"wall the stack passes", 5, [this] { player->OnTriggerEnter(*Wall({0b11}, {2})); }, FailReason::None},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeRider(c.stack);
        EXPECT_EQ(player->FailReason(), FailReason::None) << c.what;
        c.hit();
        // Lava and holes need this time: they take one of the two cubes on entry and the other a
        // tenth of a second later.
        RunFor(1.0f);
        // FailReason::None doubles as the mark of a run that must still be going, as when 0b11
        // stops two of five cubes.
        EXPECT_EQ(Lost(), c.reason != FailReason::None) << c.what;
        EXPECT_EQ(player->FailReason(), c.reason) << c.what;
        // The next run starts without a reason.
        player->ResetState();
        EXPECT_EQ(player->FailReason(), FailReason::None) << c.what;
    }
}

// Standing in a hole after a wall ended the run, the first reason stays.
TEST_F(ObstacleTest, TheFirstRuleToEndARunNamesIt) {
    // Mask 0b100 stops just the third cube, but that is the top of this stack, and the run ends
    // although the two below it are not stopped.
    MakeRider(3);
    player->OnTriggerEnter(*Wall({0b100}, {3}));
    player->Crash(FailReason::Hole);
    EXPECT_EQ(player->FailReason(), FailReason::Wall);
}

}  // namespace
