#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::Vector3;
using testing_support::ContactLog;
using testing_support::PhysicsTest;
using Lines = std::vector<std::string>;

namespace {
// Deactivates (like a collected coin) or switches off the collider of (like a picked-up cube)
// whatever its object touches.
class Collector : public engine::Behaviour {
public:
    bool deactivate = true;
    void OnTriggerEnter(engine::Collider& other) override {
        if (deactivate)
            other.gameObject().SetActive(false);
        else
            other.SetEnabled(false);
    }
};
}  // namespace

// A mover passing a cube, once with each side as the trigger: both objects hear the begin in the
// step where the boxes first touch and the end in the step where they part.
TEST_F(PhysicsTest, ContactsBeginAndEndOnBothSidesWhicheverIsTheTrigger) {
    struct Case {
        bool moverTrigger, cubeTrigger;
    };
    for (auto c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "mover trigger " << c.moverTrigger << ", cube trigger " << c.cubeTrigger);
        Restart();
        auto* cube = Make("Cube", {0, 0.5f, 5}, c.cubeTrigger);
        auto* mover = MakeMover("Rider", {0, 0.5f, 0}, c.moverTrigger);
        ContactLog* cubeLog = Log(*cube);
        ContactLog* moverLog = Log(*mover);
        for (int k = 1; k <= 40; ++k) {
            mover->transform().SetPosition({0, 0.5f, 0.25f * k});
            PhysicsStep();
        }
        if (!c.moverTrigger && !c.cubeTrigger) {
            EXPECT_TRUE(cubeLog->entries.empty());
            EXPECT_TRUE(moverLog->entries.empty());
            continue;
        }
        ASSERT_EQ(cubeLog->Lines(), (Lines{"+Rider", "-Rider"}));
        ASSERT_EQ(moverLog->Lines(), (Lines{"+Cube", "-Cube"}));
        // Faces touch at z = 4 (frame 16); the last touch is at z = 6 (frame 24).
        EXPECT_EQ(cubeLog->entries[0].frame, 16);
        EXPECT_EQ(cubeLog->entries[1].frame, 25);
        EXPECT_EQ(moverLog->entries[0].frame, 16);
        EXPECT_EQ(moverLog->entries[1].frame, 25);
    }
}

// Pieces of track never touch each other, even when the game moves them into each other; only a
// collider moved by a rigid body (on its object or an ancestor) makes contacts.
TEST_F(PhysicsTest, OnlyCollidersMovedByABodyMakeContacts) {
    auto* road = Make("Road", {0, 0, 0}, true);
    auto* coin = Make<engine::SphereCollider>("Coin", {0, 0, 0}, true);
    ContactLog* roadLog = Log(*road);
    PhysicsStep(3);
    coin->transform().SetPosition({0.2f, 0, 0});
    PhysicsStep(3);
    EXPECT_TRUE(roadLog->entries.empty());
    EXPECT_EQ(World().LastStep().contacts, 0);

    // A body on the parent carries the child's collider.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    auto* child = Make("Child", {10, 0, 0}, true, &holder->transform());
    ContactLog* childLog = Log(*child);
    PhysicsStep();
    holder->AddComponent<engine::Rigidbody>()->isKinematic = true;
    holder->transform().SetPosition({0, 0, 0});
    PhysicsStep();
    EXPECT_EQ(roadLog->Lines(), (Lines{"+Child"}));
    EXPECT_EQ(childLog->Lines(), (Lines{"+Road", "+Coin"}));
}

// The rider's magnet detector is a child of the rider: its contacts go to the detector's own
// object, the rider hears nothing of them, and the two never touch each other.
TEST_F(PhysicsTest, ContactsGoToTheCollidersOwnObjectNotItsAncestors) {
    auto* rider = MakeMover<engine::CapsuleCollider>("Rider", {0, 0, 0}, false);
    auto* detector = Make<engine::SphereCollider>("Detector", {0, 0, 0}, true, &rider->transform());
    detector->radius = 4;
    auto* coin = Make<engine::SphereCollider>("Coin", {0, 0, 3}, true);
    ContactLog* riderLog = Log(*rider);
    ContactLog* detectorLog = Log(*detector);
    ContactLog* coinLog = Log(*coin);
    PhysicsStep();
    EXPECT_TRUE(riderLog->entries.empty());
    EXPECT_EQ(detectorLog->Lines(), (Lines{"+Coin"}));
    EXPECT_EQ(coinLog->Lines(), (Lines{"+Detector"}));
    coin->transform().SetPosition({0, 0, 0.5f});
    PhysicsStep();
    EXPECT_EQ(riderLog->Lines(), (Lines{"+Coin"}));
    EXPECT_EQ(coinLog->Lines(), (Lines{"+Detector", "+Rider"}));
}

// Disabling a collider, deactivating or destroying its object mid-contact drops the contact
// without an end on either side; a collider that comes back while still overlapping begins anew.
TEST_F(PhysicsTest, LeavingMidContactSendsNoEnd) {
    enum class How { DisableCollider, Deactivate, Destroy };
    struct Case {
        How how;
        bool onMover;
    };
    for (auto c : {Case{How::DisableCollider, false}, Case{How::DisableCollider, true}, Case{How::Deactivate, false},
                   Case{How::Deactivate, true}, Case{How::Destroy, false}, Case{How::Destroy, true}}) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(c.how) << ", on mover " << c.onMover);
        Restart();
        auto* lava = Make("Lava", {0, 0, 0}, true);
        auto* rider = MakeMover("Rider", {0, 0, 0.5f}, false);
        ContactLog* lavaLog = Log(*lava);
        ContactLog* riderLog = Log(*rider);
        PhysicsStep();
        ASSERT_EQ(lavaLog->Lines(), (Lines{"+Rider"}));
        engine::Collider* leaving = c.onMover ? static_cast<engine::Collider*>(rider) : lava;
        engine::Ref<engine::GameObject> leavingObject(leaving->gameObject());
        switch (c.how) {
            case How::DisableCollider:
                leaving->SetEnabled(false);
                break;
            case How::Deactivate:
                leaving->gameObject().SetActive(false);
                break;
            case How::Destroy:
                rt->Destroy(leaving->gameObject());
                break;
        }
        PhysicsStep(2);
        EXPECT_FALSE(leavingObject && World().InContact(*lava, *rider));
        if (leavingObject) {
            // Back while still overlapping: a new begin.
            leaving->SetEnabled(true);
            leaving->gameObject().SetActive(true);
            PhysicsStep();
            EXPECT_EQ(lavaLog->Lines(), (Lines{"+Rider", "+Rider"}));
            EXPECT_EQ(riderLog->Lines(), (Lines{"+Lava", "+Lava"}));
            // Off and on again between two steps: the contact still starts over.
            leaving->SetEnabled(false);
            leaving->gameObject().SetActive(false);
            leaving->gameObject().SetActive(true);
            leaving->SetEnabled(true);
            PhysicsStep();
            EXPECT_EQ(lavaLog->Lines(), (Lines{"+Rider", "+Rider", "+Rider"}));
        } else {
            ASSERT_EQ(c.how, How::Destroy);
            ContactLog* stayingLog = c.onMover ? lavaLog : riderLog;
            PhysicsStep(2);
            EXPECT_EQ(stayingLog->entries.size(), 1u);
        }
        if (leavingObject) {
            rider->transform().SetPosition({0, 0, 10});
            PhysicsStep();
            EXPECT_EQ(lavaLog->Lines(), (Lines{"+Rider", "+Rider", "+Rider", "-Rider"}));
        }
    }
}

// A moving lava zone (moved by the game, no body) overlapping the rider for a while: the contact
// lasts as long as the overlap, whoever moves.
TEST_F(PhysicsTest, ContactsFollowObjectsThatMove) {
    auto* rider = MakeMover<engine::CapsuleCollider>("Rider", {0, 0, 0}, false);
    auto* slider = Make("Slider", {-3, 0, 0}, true);
    ContactLog* riderLog = Log(*rider);
    std::vector<int> touching;
    for (int k = 0; k <= 12; ++k) {
        slider->transform().SetPosition({-3.0f + 0.5f * k, 0, 0});
        PhysicsStep();
        touching.push_back(World().InContact(*rider, *slider) ? 1 : 0);
    }
    // Box half width 0.5 plus capsule radius 0.5: touching while |x| <= 1.
    EXPECT_EQ(touching, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(riderLog->Lines(), (Lines{"+Slider", "-Slider"}));

    // The rider's collider centre raised by 4 (as on a hill) is read in the next step.
    slider->transform().SetPosition({0, 0, 0});
    PhysicsStep();
    rider->center.y = 4;
    PhysicsStep();
    EXPECT_EQ(riderLog->Lines(), (Lines{"+Slider", "-Slider", "+Slider", "-Slider"}));
}

// Rules told of a contact may change the world at once. A collected coin (deactivated) hears
// nothing more and its other contacts of the step are dropped; a picked-up cube whose collider
// the rider switched off is still told of the touch that picked it up.
TEST_F(PhysicsTest, RulesRunningDuringDeliveryAreRespected) {
    auto* rider = MakeMover<engine::CapsuleCollider>("Rider", {0, 0, 0}, false);
    auto* detector = Make<engine::SphereCollider>("Detector", {0, 0, 0}, true);
    detector->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
    rider->gameObject().AddComponent<Collector>();
    auto* coin = Make<engine::SphereCollider>("Coin", {0, 0, 0.5f}, true);
    ContactLog* coinLog = Log(*coin);
    ContactLog* detectorLog = Log(*detector);
    PhysicsStep();
    EXPECT_FALSE(coin->gameObject().ActiveSelf());
    EXPECT_TRUE(coinLog->entries.empty());
    EXPECT_TRUE(detectorLog->entries.empty());

    rider->GetComponent<Collector>()->deactivate = false;
    auto* cube = Make("Cube", {0, 0, 0.5f}, true);
    ContactLog* cubeLog = Log(*cube);
    PhysicsStep();
    EXPECT_FALSE(cube->Enabled());
    EXPECT_EQ(cubeLog->Lines(), (Lines{"+Rider"}));
    rider->transform().SetPosition({0, 0, 20});
    PhysicsStep();
    EXPECT_EQ(cubeLog->Lines(), (Lines{"+Rider"}));
}
