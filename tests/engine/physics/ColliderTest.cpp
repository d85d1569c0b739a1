/*
 * Checks colliders at three depths: the axis-aligned box of a placed collider, the exact overlap
 * test between two shapes, and colliders built from JSON. The first and last tests work on live
 * objects in the fixture's runtime, while the overlap test builds world shapes straight from
 * matrices and needs no scene. Table rows are independent of each other, and the bounds test
 * restarts the runtime before each row.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Blueprint.h"

using engine::Quaternion;
using engine::Vector3;
using testing_support::PhysicsTest;

// World bounds: the axis-aligned box around the collider as placed now. The rules read a picked
// object's bounds height in cubes and a wall's x/z sizes in columns, so a quarter turn must not
// shave a hair off the width.
TEST_F(PhysicsTest, WorldBoundsAreTheAxisAlignedBoxAroundTheShape) {
    struct Case {
        const char* what;
        Vector3 size, euler, parentScale;
        // Full world size of the box, not half extents. For the 37 degree cube, x and z are cos 37
        // + sin 37 = 0.79864 + 0.60182, about 1.40045.
        Vector3 expected;
    };
    for (auto c : {
             Case{"cube turned about the vertical", {1, 1, 1}, {0, 37, 0}, {1, 1, 1}, {1.40045f, 1, 1.40045f}},
             Case{"three cubes stacked", {1, 3, 1}, {0, 0, 0}, {1, 1, 1}, {1, 3, 1}},
             Case{"wall turned a quarter", {5, 1, 1}, {0, 90, 0}, {1, 1, 1}, {1, 1, 5}},
             Case{"wall turned a half", {7, 2, 1}, {0, 180, 0}, {1, 1, 1}, {7, 2, 1}},
             Case{"cube under a scaled parent", {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, {2, 3, 1}},
         }) {
        // Drops the previous row's objects, so no collider pointer may be kept from one row to the
        // next.
        Restart();
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->transform().SetLocalScale(c.parentScale);
        // The parent stands where the box will be placed, so its scale stretches the box without
        // shifting it.
        parent->transform().SetPosition({4, 1, -2});
        auto* box = Make("Box", {4, 1, -2}, true, &parent->transform());
        box->size = c.size;
        box->transform().SetLocalEulerAngles(c.euler);
        // The offset is in local space and grows with the parent's scale: at scale 3 the world
        // centre is at 1 + 0.5 * 3 = 2.5.
        box->center = {0, 0.5f, 0};
        engine::Bounds b = box->Bounds();
        SCOPED_TRACE(c.what);
        // Only this row has irrational sines and cosines, so it alone gets a tolerance in x; the
        // others are compared without one.
        if (c.euler.y == 37) {
            EXPECT_FLOAT_EQ(b.Size().y, 1.0f);
            EXPECT_NEAR(b.Size().x, c.expected.x, 1e-4f);
        } else {
            EXPECT_EQ(b.Size(), c.expected);
        }
        EXPECT_NEAR(b.Center().y, 1 + 0.5f * c.parentScale.y, 1e-5f);
        // The offset is vertical and the turns are about the vertical, so the centre stays at x =
        // 4. The wall turned a quarter has x extent 0.5 and starts at 3.5.
        EXPECT_NEAR(b.Min().x, 4 - b.Extents().x, 1e-5f);
    }

    auto* ball = Make<engine::SphereCollider>("Ball", {0, 0, 0}, true);
    // A sphere stays round under uneven scale by taking the largest axis: diameter 1 times 3 gives
    // 3 on each side.
    ball->transform().SetLocalScale({1, 3, 2});
    EXPECT_EQ(ball->Bounds().Size(), Vector3(3, 3, 3));
    auto* rider = Make<engine::CapsuleCollider>("Rider", {0, 0, 0}, true);
    rider->radius = 0.5f;
    rider->height = 3;
    // Direction 2 lays the length along z and 1 stands it along y. The height includes the round
    // caps, so the box is 3 long, not 4.
    rider->direction = 2;
    EXPECT_EQ(rider->Bounds().Size(), Vector3(1, 1, 3));
    rider->direction = 1;
    rider->height = 0.5f;  // shorter than its width: a sphere
    EXPECT_EQ(rider->Bounds().Size(), Vector3(1, 1, 1));
}

// Exact tests behind the bounds: shapes whose boxes meet but which do not touch, and ones that do.
TEST_F(PhysicsTest, ShapesTouchOnlyWhereTheyReallyMeet) {
    auto box = [](Vector3 at, float yaw, Vector3 size) {
        return engine::WorldShape::MakeBox(engine::Matrix4x4::TRS(at, Quaternion::Euler(0, yaw, 0), Vector3::one()), {},
                                           size);
    };
    auto sphere = [](Vector3 at, float r) {
        return engine::WorldShape::MakeSphere(engine::Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one()), {},
                                              r);
    };
    // The final argument 1 runs the capsule along its local y, so no rotation means upright and 90
    // degrees about z lays it along x.
    auto capsule = [](Vector3 at, Vector3 euler, float r, float h) {
        return engine::WorldShape::MakeCapsule(engine::Matrix4x4::TRS(at, Quaternion::Euler(euler), Vector3::one()), {},
                                               r, h, 1);
    };
    using S = engine::WorldShape;
    struct Case {
        const char* what;
        S a, b;
        bool touch;
    };
    // Misses are narrow on purpose. The diamond reaches 0.707 along each axis, so the boxes meet,
    // yet the cube's corner at (0.5, 0.5) lies beyond the diamond's side, where |x| + |z| = 0.707.
    // The sphere off the corner is 0.3 * sqrt 3 = 0.52 away, over its radius 0.5; over the edge it
    // is 0.3 * sqrt 2 = 0.42. The crossed capsules' axes are 1.25 * cos 30 = 1.08 apart against
    // radii totalling 1, then 0.87. Exact contact counts as touching.
    const Case cases[] = {
        {"diamond beside a cube, corners apart", box({0, 0, 0}, 45, Vector3::one()), box({1, 0, 1}, 0, Vector3::one()),
         false},
        {"diamond's corner in a cube's face", box({0, 0, 0}, 45, Vector3::one()), box({1.1f, 0, 0}, 0, Vector3::one()),
         true},
        {"faces touching", box({0, 0, 0}, 0, Vector3::one()), box({1, 0, 0}, 0, Vector3::one()), true},
        {"sphere off a cube's corner", sphere({0.8f, 0.8f, 0.8f}, 0.5f), box({0, 0, 0}, 0, Vector3::one()), false},
        {"sphere on a cube's edge", sphere({0.8f, 0.8f, 0}, 0.5f), box({0, 0, 0}, 0, Vector3::one()), true},
        {"sphere inside a wall", sphere({0, 0, 0}, 0.1f), box({0, 0, 0}, 30, {5, 1, 1}), true},
        {"upright capsule past a cube's corner", capsule({0.9f, 0, 0.9f}, {}, 0.5f, 3),
         box({0, 0, 0}, 0, Vector3::one()), false},
        {"upright capsule at a cube's side", capsule({0.9f, 1, 0}, {}, 0.5f, 3), box({0, 0, 0}, 0, Vector3::one()),
         true},
        {"lying capsule past a cube's edge", capsule({0, 0.9f, 0.9f}, {0, 0, 90}, 0.5f, 4),
         box({0, 0, 0}, 0, Vector3::one()), false},
        {"tilted capsule tip into a cube", capsule({1.2f, 1.2f, 0}, {0, 0, -45}, 0.3f, 3),
         box({0, 0, 0}, 0, Vector3::one()), true},
        {"crossed capsules apart", capsule({0, 0, 0}, {}, 0.5f, 4), capsule({0, 0, 1.25f}, {0, 30, 90}, 0.5f, 4),
         false},
        {"crossed capsules touching", capsule({0, 0, 0}, {}, 0.5f, 4), capsule({0, 0, 1}, {0, 30, 90}, 0.5f, 4), true},
        {"sphere on a capsule's end", capsule({0, 0, 0}, {}, 0.5f, 3), sphere({0, 1.9f, 0}, 0.5f), true},
        {"sphere off a capsule's end", capsule({0, 0, 0}, {}, 0.5f, 3), sphere({0.6f, 1.6f, 0.6f}, 0.5f), false},
    };
    for (const Case& c : cases) {
        // Without overlapping bounds, a "false" below would say nothing about the exact shape
        // test.
        EXPECT_TRUE(c.a.bounds.Intersects(c.b.bounds)) << c.what << ": the case must get past the bounds";
        EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.touch) << c.what;
        // Overlap must not depend on argument order, which matters where the two shapes are of
        // different kinds.
        EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.touch) << c.what << " (turned round)";
    }
}

// Scene and template files set colliders and bodies by their registered names and fields.
TEST_F(PhysicsTest, FilesDescribeCollidersAndBodies) {
    auto doc = engine::Json::parse(R"({"type": "Template", "root": {
        "name": "Rider", "components": [
            {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.5, 0], "radius": 0.4, "height": 1.5,
             "direction": 1},
            {"type": "Rigidbody", "isKinematic": true, "mass": 2, "useGravity": false}],
        "children": [{"name": "Detector", "active": false,
            "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 4}]},
            {"name": "Cube", "components": [{"type": "BoxCollider", "size": [1, 3, 1], "enabled": false}]}]}})");
    auto blueprint = engine::Blueprint::Compile(doc, "Rider.json", true);
    engine::GameObject* rider = blueprint->Build(*rt, nullptr, nullptr, true).front();
    auto* capsule = rider->GetComponent<engine::CapsuleCollider>();
    // Stops the test here, since the checks below dereference the pointer.
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(capsule->center, Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(capsule->radius, 0.4f);
    auto* body = rider->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FLOAT_EQ(body->mass, 2);
    // The capsule is listed before the body in the file and must still find it.
    EXPECT_EQ(capsule->attachedRigidbody(), body);
    auto* cube = rider->transform().Find("Cube")->gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(cube->size, Vector3(1, 3, 1));
    EXPECT_FALSE(cube->Enabled());
    // The cube has no body of its own and gets its ancestor's, even while switched off.
    EXPECT_EQ(cube->attachedRigidbody(), body);
    // The counts describe the last step run, so a step has to come before reading them.
    PhysicsStep();
    // Only the rider's own capsule takes part: the detector is inactive, the cube switched off.
    EXPECT_EQ(World().LastStep().colliders, 1);

    auto bad = engine::Json::parse(R"({"type": "Template", "root": {"name": "X",
        "components": [{"type": "BoxCollider", "radius": 1}]}})");
    // A box has no radius, and an unknown field must throw rather than be ignored. Either
    // compiling or building may throw; the parse stays outside, so malformed JSON cannot pass for
    // the expected error.
    EXPECT_ANY_THROW(engine::Blueprint::Compile(bad, "X.json", true)->Build(*rt, nullptr, nullptr, true));
}
