// Whole runs on the test track, headless, driven by scripted touches: the track's objects come
// from the test level's lists and the path is a straight stand-in of waypoint markers along it.
#include <nlohmann/json.hpp>
#include <map>
#include <sstream>

#include "engine/physics/PhysicsWorld.h"
#include "player/RiderFixture.h"
#include "player/TrackNumber.h"

using engine::Vector2;
using engine::Vector3;
using testing_support::RiderTest;

namespace {

// What one run leaves behind. The defaulted comparison goes member by member and compares the
// floats exactly, so two runs count as equal when follower position and rider x match without
// tolerance.
struct EndState {
    GameState state;
    bool win;
    size_t cubes;
    int coins;
    Vector3 follower;
    float riderX;
    bool operator==(const EndState&) const = default;
};

// A run is built in a fixed order: rider, track objects, path, then scripted touches advanced
// frame by frame. Run returns an EndState, so a test can make several runs and compare them after
// the runtime has been torn down.
class TrackRunTest : public RiderTest {
protected:
    /// The level's obstacles, cubes, coins and items, placed from their templates.
    void BuildTrack() {
        // ASSERT_TRUE returns from the enclosing function on failure, which is why BuildTrack has
        // to return void.
        auto text = engine::Resources::LoadText("Lvl/lvl_track_test.json");
        ASSERT_TRUE(text);
        nlohmann::json level = nlohmann::json::parse(*text);
        // An entry is text split by spaces: an optional name, then x, y, z and the turn about the
        // y axis. Prefix and name together give the template path, so an entry "Lava 0 0 16 0"
        // with prefix "Obstacle_" loads Prefabs/Track/Obstacle_Lava.
        auto place = [&](const std::string& entry, const std::string& prefix, bool named) {
            std::istringstream in(entry);
            std::string name = "Cube";
            // Four spaces mean five fields, so a name comes first. "1 0 20 0" has three spaces and
            // four fields: nothing is read as a name and "Cube" stays.
            if (named || std::count(entry.begin(), entry.end(), ' ') == 4) in >> name;
            float x, y, z, ry;
            in >> x >> y >> z >> ry;
            // Coins have no template here, so the branch leaves before Instantiate and the turn
            // that was read goes unused.
            if (prefix == "Coin") {
                Coin({x, y, z});
                return;
            }
            engine::GameObject* go = engine::Instantiate(*Template("Prefabs/Track/" + prefix + name));
            go->transform().SetPositionAndRotation({x, y, z}, engine::Quaternion::Euler(0, ry, 0));
        };
        for (const auto& e : level["obstacles"]) place(e, "Obstacle_", true);
        for (const auto& e : level["cubes"]) place(e, "", false);
        for (const auto& e : level["items"]) place(e, "", true);
        // Coin entries are passed as named, so the word "Coin" is put in front for the name read
        // to consume; without it the x value would be taken as the name.
        for (const auto& e : level["coins"]) place(std::string("Coin ") + e.get<std::string>(), "Coin", true);
        // The road holds up the cubes a trap throws.
        auto* road = rt->CreateObject("Road");
        // Centred at y -0.5 and 1 high, the box has its top at y 0. Along z it covers 70 ± 80,
        // that is -10 to 150, which reaches past both ends of the 140 path.
        road->transform().SetPosition({0, -0.5f, 70});
        road->AddComponent<engine::BoxCollider>()->size = {6, 1, 160};
    }
    void Coin(Vector3 at) {
        auto* c = rt->CreateObject("Coin");
        c->SetTag("Coin");
        c->transform().SetPosition(at);
        c->AddComponent<engine::BoxCollider>()->isTrigger = true;
    }
    void StandInPath(float length) {
        std::vector<engine::Ref<engine::Transform>> path;
        // Three markers on the centre line: a length of 140 puts them at z 0, 70 and 140.
        for (float z : {0.0f, length * 0.5f, length}) {
            auto* wp = rt->CreateObject("Waypoint");
            wp->transform().SetPosition({0, 0, z});
            path.push_back(&wp->transform());
        }
        player->SetPath(path);
    }
    /// Touch down, drag to the lane at x = 1.5 and hold; optionally drag to `laterX` at `laterZ`.
    EndState Run(std::optional<std::pair<float, float>> later = {}) {
        MakeRider(3);
        BuildTrack();
        StandInPath(140);
        Step(5);
        Vector2 finger{540, 800};
        Touch(finger);
        Step(1);
        // Four drags of 25 pixels, one a frame, move the finger from 540 to 640 in small steps
        // rather than one jump.
        for (int i = 0; i < 4; ++i) {
            finger.x += 25;
            Drag(finger);
            Step(1);
        }
        // The cap of 1200 frames ends a run that never finishes; its state is then still Playing,
        // and the tests that expect Finish fail.
        for (int frame = 0; frame < 60 * 20 && gc->state == GameState::Playing; ++frame) {
            if (later && follower->transform().Position().z >= later->second) {
                // speedModifier turns finger pixels into sideways units, so dividing by it gives
                // the pixels needed. With a modifier of 0.015, going from 1.5 to -0.5 takes -2 /
                // 0.015, about -133 pixels.
                float dx = (later->first - player->transform().LocalPosition().x) / player->speedModifier;
                // Drag takes the finger's position, not a distance, so the move is added to where
                // the finger already is.
                finger.x += dx;
                Drag(finger);
                // Clearing the option makes the second drag happen once, on the first frame at or
                // past its z.
                later.reset();
            }
            // Taken before the step so that, with TRACE_RUN set in the environment, each frame
            // that changes the stack prints a line.
            size_t before = player->CubeStack().size();
            Step(1);
            if (getenv("TRACE_RUN") && before != player->CubeStack().size())
                printf("z %.2f x %.2f stack %zu speed %.0f\n", follower->transform().Position().z,
                       player->transform().LocalPosition().x, player->CubeStack().size(), follower->moveSpeed);
        }
        return {gc->state,
                gc->IsWin(),
                player->CubeStack().size(),
                player->CoinCollected(),
                follower->transform().Position(),
                player->transform().LocalPosition().x};
    }
};

TEST_F(TrackRunTest, ClearRunOnTheRightLaneWinsAtThePathEnd) {
    EndState end = Run();
    EXPECT_EQ(end.state, GameState::Finish);
    EXPECT_TRUE(end.win);
    EXPECT_GE(end.cubes, 1u);
    EXPECT_EQ(end.coins, 2);
    // The follower stops on the last marker, placed at 140 by Run.
    EXPECT_NEAR(end.follower.z, 140, 1e-3f);
}

TEST_F(TrackRunTest, SteeringIntoATallWallColumnLosesTheRun) {
    EndState end = Run(std::make_pair(-0.5f, 26.0f));
    EXPECT_EQ(end.state, GameState::Finish);
    EXPECT_FALSE(end.win);
    EXPECT_NEAR(end.follower.z, 29.2f, 0.6f);  // at the wall
}

TEST_F(TrackRunTest, TheSameScriptEndsInTheSameState) {
    EndState first = Run();
    // The framework calls SetUp before the test and TearDown after it, so each extra run needs
    // this pair in between to get a fresh runtime and keep the calls balanced.
    TearDown();
    SetUp();
    EndState second = Run();
    EXPECT_EQ(first, second);
    TearDown();
    SetUp();
    // The losing script is repeated as well, since it ends through a collision and a late drag
    // that the first script does not have.
    EndState lost = Run(std::make_pair(-0.5f, 26.0f));
    TearDown();
    SetUp();
    EXPECT_EQ(Run(std::make_pair(-0.5f, 26.0f)), lost);
}

// What a lava pool or a hole shows over it is the most it takes from a rider running through it:
// met at different moments of the frame, some runs lose that many and none loses more.
TEST_F(TrackRunTest, LavaAndHolesTakeTheCubesTheyShow) {
    MakeRider(30);
    // One pool or hole with the stack size on either side of it; -1 means not measured yet.
    struct Zone {
        const char* name;
        float z;
        TrackNumber* number = nullptr;
        int before = -1, after = -1;
    };
    std::vector<Zone> zones;
    // Lava lies at 16, 33.3, 50.6 and 67.9, holes at 24.5, 41.8, 59.1 and 76.4. The uneven spacing
    // of 17.3 shifts where in a frame the rider meets each one.
    for (int i = 0; i < 4; ++i) {
        zones.push_back({"Obstacle_Lava", 16 + 17.3f * i});
        zones.push_back({"Obstacle_Hole", 24.5f + 17.3f * i});
    }
    for (Zone& zone : zones) {
        engine::GameObject* go = engine::Instantiate(*Template(std::string("Prefabs/Track/") + zone.name));
        go->transform().SetPosition({0, 0, zone.z});
        zone.number = go->GetComponent<TrackNumber>();
        ASSERT_NE(zone.number, nullptr) << zone.name;
    }
    // The last measurement is due past z 80.4, so a path of 100 leaves room for it before the
    // finish.
    StandInPath(100);
    Step(5);
    for (const Zone& zone : zones) {
        EXPECT_EQ(zone.number->text.front(), '-') << zone.name;
        EXPECT_TRUE(zone.number->Glyphs()->gameObject().ActiveSelf()) << "readable before the rider comes";
    }
    Touch({540, 800});
    Step(1);
    for (int frame = 0; frame < 60 * 10 && gc->state == GameState::Playing; ++frame) {
        const float z = follower->transform().Position().z;
        for (Zone& zone : zones) {
            // The stack is read 4 units before and 4 units after the centre, once each.
            // Neighbouring windows do not overlap: the first hole's ends at 28.5 and the next
            // lava's begins at 29.3, so a loss is counted for one zone.
            if (zone.before < 0 && z > zone.z - 4) zone.before = static_cast<int>(player->CubeStack().size());
            if (zone.after < 0 && z > zone.z + 4) zone.after = static_cast<int>(player->CubeStack().size());
        }
        Step(1);
    }
    std::map<std::string, int> most;
    for (const Zone& zone : zones) {
        // The text starts with a minus sign, which is cut off: "-5" gives 5, to compare with a
        // positive loss.
        const int shown = std::stoi(zone.number->text.substr(1));
        const int taken = zone.before - zone.after;
        EXPECT_LE(taken, shown) << zone.name << " at " << zone.z;
        EXPECT_GE(taken, shown - 1) << zone.name << " at " << zone.z;
        // -100 lies below the differences the checks above accept, so the first result replaces
        // it. With 4 shown and losses of 3, 4, 3 and 3 the differences are -1, 0, -1 and -1, and
        // the kept maximum is 0.
        auto it = most.try_emplace(zone.name, -100).first;
        it->second = std::max(it->second, taken - shown);
        EXPECT_TRUE(zone.number->Popped()) << "the number pops as the rider reaches it";
    }
    EXPECT_EQ(most["Obstacle_Lava"], 0) << "some run loses as many as lava shows";
    EXPECT_EQ(most["Obstacle_Hole"], 0) << "some run loses as many as a hole shows";
    EXPECT_TRUE(gc->IsWin());
}

}  // namespace
