#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using engine::ForceMode;
using engine::Vector3;
using testing_support::PhysicsTest;

namespace {
class RigidbodyTest : public PhysicsTest {
protected:
    /// A solid stretch of road whose top is at height 0.
    engine::BoxCollider* Road(float thickness = 1.0f) {
        auto* road = Make("Road", {0, -thickness / 2, 0}, false);
        road->size = {10, thickness, 100};
        return road;
    }
    /// A thrown-off stack cube: solid, its own body.
    engine::Rigidbody* Cube(Vector3 at, float mass = 3) {
        auto* cube = Make("Cube", at, false);
        auto* body = cube->gameObject().AddComponent<engine::Rigidbody>();
        body->mass = mass;
        return body;
    }
};
}  // namespace

// A push read as each force mode changes the speed by what the mode says, in the next step.
TEST_F(RigidbodyTest, ForceModesChangeTheSpeedAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float speed;
    };
    // Mass 3, push 300, step 0.02 s.
    for (auto c : {Case{ForceMode::Force, 2}, Case{ForceMode::Acceleration, 6}, Case{ForceMode::Impulse, 100},
                   Case{ForceMode::VelocityChange, 300}}) {
        Restart();
        engine::Rigidbody* body = Cube({0, 10, 0});
        body->useGravity = false;
        body->AddForce({0, 0, 300}, c.mode);
        PhysicsStep();
        EXPECT_NEAR(body->Velocity().z, c.speed, 1e-3f) << static_cast<int>(c.mode);
        PhysicsStep();
        EXPECT_NEAR(body->Velocity().z, c.speed, 1e-3f) << "a push acts once";
    }
}

// The trap: a stack cube of mass 3 pushed once by 300 along the road slides a little, slows down
// by friction and comes to rest on the road, and stays there.
TEST_F(RigidbodyTest, APushedCubeSlidesAndComesToRest) {
    Road();
    engine::Rigidbody* body = Cube({0, 0.5f, 0});
    body->AddForce(Vector3::forward() * 300);
    PhysicsStep();
    EXPECT_GT(body->Velocity().z, 1.5f);
    EXPECT_TRUE(body->IsGrounded());
    PhysicsStep(99);
    Vector3 rest = body->transform().Position();
    EXPECT_EQ(body->Velocity().z, 0.0f);
    // 2 units per second against friction 0.6: about a third of a unit.
    EXPECT_GT(rest.z, 0.2f);
    EXPECT_LT(rest.z, 0.5f);
    EXPECT_NEAR(rest.y, 0.5f, 0.01f);
    PhysicsStep(200);
    Vector3 later = body->transform().Position();
    EXPECT_NEAR(later.z, rest.z, 1e-5f);
    EXPECT_NEAR(later.y, rest.y, 1e-4f);
    EXPECT_LT(body->Velocity().Magnitude(), 1e-3f);
}

// Cubes thrown off the top of a tall stack fall onto the road without passing through it, and
// cubes thrown together pile up instead of sinking into each other.
TEST_F(RigidbodyTest, ThrownCubesLandOnTheRoadAndRest) {
    struct Case {
        float thickness;
        Vector3 speed;
    };
    for (auto c : {Case{1.0f, {0, -20, 20}}, Case{0.1f, {0, -20, 0}}, Case{0.1f, {0, -5, 20}}}) {
        Restart();
        Road(c.thickness);
        engine::Rigidbody* body = Cube({0, 6, 0});
        body->SetVelocity(c.speed);
        PhysicsStep(150);
        EXPECT_NEAR(body->transform().Position().y, 0.5f, 0.01f) << c.thickness << " " << c.speed.y;
        EXPECT_LT(body->Velocity().Magnitude(), 1e-3f);
    }

    Restart();
    Road();
    std::vector<engine::Rigidbody*> stack;
    for (int i = 0; i < 6; ++i) {
        stack.push_back(Cube({0, 1.5f + i, 0}));
        stack.back()->AddForce(Vector3::forward() * 300);
    }
    PhysicsStep(200);
    for (int i = 0; i < 6; ++i) {
        Vector3 p = stack[static_cast<size_t>(i)]->transform().Position();
        EXPECT_NEAR(p.y, 0.5f + i, 0.05f) << "cube " << i;
        EXPECT_LT(stack[static_cast<size_t>(i)]->Velocity().Magnitude(), 0.05f) << "cube " << i;
    }
}

// A sphere and a capsule body land on a box road too; a kinematic body is moved only
// by the game: no gravity, no pushes, no landing.
TEST_F(RigidbodyTest, RoundBodiesLandAndKinematicBodiesStayWhereTheyArePut) {
    Road();
    auto* ball = Make<engine::SphereCollider>("Ball", {0, 3, 0}, false);
    ball->radius = 0.25f;
    ball->gameObject().AddComponent<engine::Rigidbody>()->SetVelocity({0, -20, 0});
    auto* pill = Make<engine::CapsuleCollider>("Pill", {3, 3, 0}, false);
    pill->gameObject().AddComponent<engine::Rigidbody>();
    engine::Rigidbody* rider = Cube({-3, -0.25f, 0});
    rider->isKinematic = true;
    rider->AddForce(Vector3::up() * 1000, ForceMode::Impulse);
    PhysicsStep(100);
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.01f);
    EXPECT_NEAR(pill->transform().Position().y, 1.0f, 0.01f);
    EXPECT_EQ(rider->transform().Position().y, -0.25f);
    EXPECT_EQ(rider->Velocity().Magnitude(), 0.0f);
}
