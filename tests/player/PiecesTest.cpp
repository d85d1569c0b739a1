// The later worlds' pieces, each from its shipped template: what touching it does to the stack
// (cubes gained, lost at the piece or falling away, the run ended), the push and the grip, the
// door's timer, and what each template shows and sounds like.
#include <set>

#include "player/RiderFixture.h"

#include "core/Tag.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/MeshRenderer.h"
#include "player/BridgeEdge.h"
#include "player/Conveyor.h"
#include "player/CrumbleTile.h"
#include "player/CubeGate.h"
#include "player/IcePatch.h"
#include "player/StackGap.h"
#include "player/Sweeper.h"
#include "player/TimedDoor.h"

using testing_support::RiderTest;
using Tessaly::Pendlow::Tag;

namespace {

// Hands the rider's collider straight to a piece's trigger methods, so a contact happens exactly
// when the test says so. Place makes the piece from its template, Part or a search of the children
// finds the component to touch, and the outcome is read from the rider's stack and the
// controller's state. Tests that touch a piece call MakeRider first, because Rider and Count go
// through the player it sets. The two table tests that need another stack size per row rebuild the
// whole scene inside their loop.
class PiecesTest : public RiderTest {
protected:
    // The name is only the tail of the template's path: "Gap_2" loads
    // Prefabs/Track/Obstacle_Gap_2.
    engine::GameObject& Place(const std::string& name, engine::Vector3 at = {0, 0, 5}) {
        engine::GameObject* go = engine::Instantiate(*Template("Prefabs/Track/Obstacle_" + name));
        go->transform().SetPosition(at);
        return *go;
    }
    // Takes the first T found in the piece, which suits pieces where one component decides. Where
    // the choice of part matters, as with the doors or the bridge edges, the test collects them
    // all and picks.
    template <class T>
    T& Part(engine::GameObject& piece) {
        std::vector<T*> found;
        piece.GetComponentsInChildren(found);
        EXPECT_FALSE(found.empty());
        return *found.front();
    }
    engine::Collider& Rider() { return *player->GetComponent<engine::Collider>(); }
    int Count() const { return static_cast<int>(player->CubeStack().size()); }
    // Finish alone does not mean a loss, since a won run ends in the same state.
    bool Lost() const { return gc->state == GameState::Finish && !gc->IsWin(); }
};

TEST_F(PiecesTest, GatesAddCubesOrTakeThemButNeverTheLast) {
    struct Case {
        const char* gate;
        int start, after;
    };
    // The last two rows reach the floor of one cube: 2 less 3 would be -1 and 1 less 2 would be
    // -1, and both must stay at 1.
    for (Case c : {Case{"Gate_Plus2", 3, 5}, Case{"Gate_Plus3", 1, 4}, Case{"Gate_Minus2", 5, 3}, Case{"Gate_Minus3", 2, 1},
                   Case{"Gate_Minus2", 1, 1}}) {
        // MakeRider only raises the saved cube bonus and never lowers it, so after the row with 5
        // cubes the row with 2 would still get 5. Rebuilding the scene clears the save. TearDown
        // goes first to close the SetUp that the test framework has already run.
        TearDown();
        SetUp();
        MakeRider(c.start);
        CubeGate& gate = Part<CubeGate>(Place(c.gate));
        gate.OnTriggerEnter(Rider());
        gate.OnTriggerEnter(Rider());  // a gate acts once
        EXPECT_EQ(Count(), c.after) << c.gate << " from " << c.start;
        EXPECT_FALSE(Lost()) << c.gate;
        // Counts again a little later, so that a cube added or taken with a delay would show up
        // too.
        RunFor(0.6f);
        EXPECT_EQ(Count(), c.after) << c.gate;
    }
}

TEST_F(PiecesTest, PiecesThatCostCubesLeaveThemOrDropThemAndEndOnlyAShortStack) {
    // name, the stack, cubes after, whether the lost cubes stay at the piece, whether it ends the run
    struct Case {
        const char* piece;
        int start, after;
        bool leftBehind, ends;
    };
    // Rows sit on both sides of the limit: Crumble takes one cube of three but ends a stack of
    // one, and Bridge takes two of five but ends a stack of two. Losing the whole stack is what
    // ends the run.
    for (Case c : {Case{"Crumble", 3, 2, false, false}, Case{"Crumble", 1, 1, false, true},
                   Case{"Gap_2", 4, 2, false, false}, Case{"Gap_3", 3, 3, false, true},
                   Case{"Sweeper", 3, 2, true, false}, Case{"Sweeper", 1, 1, true, true},
                   Case{"Bridge", 5, 3, false, false}, Case{"Bridge", 2, 2, false, true},
                   Case{"Doors", 4, 2, true, false}, Case{"Doors", 2, 2, true, true}}) {
        TearDown();
        SetUp();
        MakeRider(c.start);
        gc->state = GameState::Playing;
        engine::GameObject& piece = Place(c.piece);
        // Remembered before the contact, because lost cubes come off the front of the stack and
        // front() would then be a survivor.
        const engine::Transform* bottom = player->CubeStack().front().transform.get();
        std::vector<TrackPiece*> parts;
        piece.GetComponentsInChildren(parts);
        ASSERT_FALSE(parts.empty());
        // Doors: the shut one (the right door is shut while the left stands open at first).
        TrackPiece* touched = parts.front();
        // For pieces without a TimedDoor the cast gives null every time, and the first part stays
        // the one touched.
        for (TrackPiece* p : parts)
            if (auto* door = dynamic_cast<TimedDoor*>(p); door && !door->IsOpen()) touched = door;
        touched->OnTriggerEnter(Rider());
        EXPECT_EQ(Lost(), c.ends) << c.piece << " with " << c.start;
        // A row that ends the run is judged by that alone; its cube count and leftBehind are not
        // looked at.
        if (c.ends) continue;
        EXPECT_EQ(Count(), c.after) << c.piece << " with " << c.start;
        RunFor(0.8f);
        // A lost cube has no parent any more, so it stays behind as the rider moves on. Whether it
        // is still active tells a cube left at the piece from one that dropped away.
        EXPECT_EQ(bottom->Parent(), nullptr) << c.piece;
        EXPECT_EQ(bottom->gameObject().ActiveSelf(), c.leftBehind) << c.piece;
        // The survivors have closed up from the ground: cube 0 has its centre at 0.5 and cube 1 at
        // 1.5, with no gap where the lost ones were.
        for (int i = 0; i < Count(); ++i) EXPECT_NEAR(Heights()[i], i + 0.5f, 1e-3f) << c.piece;
    }
}

TEST_F(PiecesTest, AnOpenDoorLetsTheStackThroughAndTheDoorsTakeTurns) {
    MakeRider(4);
    engine::GameObject& doors = Place("Doors");
    std::vector<TimedDoor*> pair;
    doors.GetComponentsInChildren(pair);
    ASSERT_EQ(pair.size(), 2u);
    gc->state = GameState::Playing;
    // Unequal answers mean that exactly one door is open at each sampled moment, never both and
    // never neither.
    for (float t : {0.1f, 0.7f, 1.3f, 2.0f, 2.5f}) EXPECT_NE(pair[0]->OpenIn(t), pair[1]->OpenIn(t)) << t;
    TimedDoor* open = pair[0]->IsOpen() ? pair[0] : pair[1];
    open->OnTriggerEnter(Rider());
    EXPECT_EQ(Count(), 4);
    RunFor(1.5f);  // the other one now, and this one slid shut
    EXPECT_FALSE(open->IsOpen());
    EXPECT_NEAR(open->panel->LocalPosition().x, 0, 1e-3f);  // slid shut across its lane
}

TEST_F(PiecesTest, OffTheBridgeTheRiderIsSetBackOnItsEdge) {
    MakeRider(5);
    engine::GameObject& bridge = Place("Bridge", {0, 0, 5});
    std::vector<BridgeEdge*> edges;
    bridge.GetComponentsInChildren(edges);
    ASSERT_EQ(edges.size(), 2u);
    player->Drift(1.8f);
    // The order of the edges in the hierarchy is not relied on. The bridge stands at x 0, so the
    // sign of x tells the sides apart.
    BridgeEdge* right = edges[0]->transform().Position().x > 0 ? edges[0] : edges[1];
    right->OnTriggerEnter(Rider());
    EXPECT_NEAR(player->transform().LocalPosition().x, right->edgeX, 1e-4f);
}

TEST_F(PiecesTest, ABeltPushesTheRiderOnlyWhileOnItAndIceWeakensTheSteering) {
    MakeRider(2);
    gc->state = GameState::Playing;
    Conveyor& belt = Part<Conveyor>(Place("Conveyor_Right"));
    belt.OnTriggerEnter(Rider());
    RunFor(0.5f);
    // The push is in units per second, so half a second moves the rider by half of it. The
    // tolerance leaves room for whole frames.
    EXPECT_NEAR(player->transform().LocalPosition().x, belt.push * 0.5f, 0.05f);
    // With the first half second this makes 2.5 s on the belt, so a push of 0.8 or more is enough
    // to reach the limit of 2.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().x, 2.0f);  // never off the road
    belt.OnTriggerExit(Rider());
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(player->transform().LocalPosition().x, 2.0f);

    // Read before the ice is touched, so the checks hold for whatever steering factor the rider
    // has.
    const float dry = player->SteeringPerPixel();
    IcePatch& ice = Part<IcePatch>(Place("Ice"));
    ice.OnTriggerEnter(Rider());
    EXPECT_FLOAT_EQ(player->SteeringPerPixel(), dry * ice.grip);
    ice.OnTriggerExit(Rider());
    EXPECT_FLOAT_EQ(player->SteeringPerPixel(), dry);
}

TEST_F(PiecesTest, EachPieceHasItsTagTriggerSoundAndAShapeOfItsOwn) {
    struct Case {
        const char* piece;
        const std::string& tag;
    };
    // Sets drop duplicates, so a size equal to the number of cases proves that no two cases share
    // an entry. Clips are added per part, so the parts of one piece must also share one clip, or
    // there would be too many.
    std::set<std::string> clips;
    std::set<std::vector<std::string>> shapes;
    const Case cases[] = {{"Gate_Plus2", Tag::TAG_GATE},   {"Gate_Minus2", Tag::TAG_GATE}, {"Conveyor_Left", Tag::TAG_CONVEYOR},
                          {"Crumble", Tag::TAG_CRUMBLE},   {"Doors", Tag::TAG_DOOR},       {"Bridge", Tag::TAG_VOID},
                          {"Sweeper", Tag::TAG_SWEEPER},   {"Ice", Tag::TAG_ICE},          {"Gap_2", Tag::TAG_GAP}};
    for (const Case& c : cases) {
        engine::GameObject& piece = Place(c.piece);
        std::vector<TrackPiece*> parts;
        piece.GetComponentsInChildren(parts);
        ASSERT_FALSE(parts.empty()) << c.piece;
        for (TrackPiece* p : parts) {
            EXPECT_EQ(p->gameObject().Tag(), c.tag) << c.piece;
            auto* box = p->GetComponent<engine::Collider>();
            ASSERT_NE(box, nullptr) << c.piece;
            EXPECT_TRUE(box->isTrigger) << c.piece;
            ASSERT_NE(p->clip, nullptr) << c.piece;
            clips.insert(p->clip->Name());
        }
        // The shape: the names of the drawn parts, which tell a cross from a bar, slats from slabs.
        std::vector<engine::MeshRenderer*> drawn;
        piece.GetComponentsInChildren(drawn);
        std::vector<std::string> names;
        for (auto* r : drawn) names.push_back(r->gameObject().Name());
        EXPECT_GE(names.size(), 3u) << c.piece;
        shapes.insert(names);
    }
    EXPECT_EQ(shapes.size(), std::size(cases));  // no two look alike by their parts
    EXPECT_EQ(clips.size(), std::size(cases));   // nor sound alike
}

}  // namespace
