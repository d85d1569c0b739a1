#include "engine/Mathf.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::EngineTest;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Maths, PositiveTurnAboutUpIsClockwiseSeenFromAbove) {
    // Forward (+z) swings toward +x (right) for a positive yaw.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A positive pitch tilts forward downward.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Euler angles apply z, then x, then y, and read back in [0, 360).
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 45, 5}, Vector3{30, 0, 330}})
        ExpectNear(Quaternion::Euler(e).EulerAngles(), e, 1e-2f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion manual = Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
                        Quaternion::AngleAxis(30, Vector3::forward());
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.0f, 1e-5f);
}

TEST(Maths, RoundingGoesToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    for (auto c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1.4f, 1}, Case{1.5f, 2}, Case{2.6f, 3}, Case{-0.5f, 0}, Case{-1.5f, -2}})
        EXPECT_EQ(engine::Mathf::RoundToInt(c.v), c.expected) << c.v;
}

TEST_F(EngineTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 5});
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().Position(), {10, 0, 5});
    ExpectNear(a->transform().LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(a->transform().LossyScale(), {1, 1, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({0, 0, 1});
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().LocalPosition(), {0, 0, 1});
    ExpectNear(b->transform().Position(), {12, 0, 0});  // one local unit forward = 2 world units along +x
    ExpectNear(parent->transform().InverseTransformPoint(b->transform().Position()), {0, 0, 1});
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0});
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
    EXPECT_EQ(parent->transform().Find("a"), &a->transform());
}

TEST_F(EngineTest, RotateAroundMovesAndTurnsByTheSameAngle) {
    GameObject* go = GameObject::Create("rider");
    // A left quarter turn about a pivot 5 units to the left.
    go->transform().RotateAround({-5, 0, 0}, Vector3::up(), -90);
    ExpectNear(go->transform().Position(), {-5, 0, 5});
    ExpectNear(go->transform().Forward(), Vector3::left());
    // Small steps add up to the same place.
    GameObject* g2 = GameObject::Create("steps");
    for (int i = 0; i < 90; ++i) g2->transform().RotateAround({-5, 0, 0}, Vector3::up(), -1);
    ExpectNear(g2->transform().Position(), {-5, 0, 5}, 1e-3f);
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* pool = GameObject::Create("pool");
    pool->SetActive(false);
    GameObject* cube = GameObject::Create("cube");
    cube->transform().SetParent(&pool->transform(), true);
    EXPECT_TRUE(cube->ActiveSelf());
    EXPECT_FALSE(cube->ActiveInHierarchy());
    cube->transform().SetParent(nullptr, true);
    EXPECT_TRUE(cube->ActiveInHierarchy());
    // An object cannot become its own descendant.
    GameObject* child = GameObject::Create("child", &cube->transform());
    cube->transform().SetParent(&child->transform());
    EXPECT_EQ(cube->transform().Parent(), nullptr);
}

// The physics and the drawing each watch through a slot of their own: both hear of a move (of the
// object or of a parent), each once until it has seen it, and one stopping leaves the other told.
TEST_F(EngineTest, TheTwoWatchersOfATransformAreToldOfMovesApart) {
    struct Counter : engine::TransformWatcher {
        int told = 0;
        void TransformMoved(engine::Transform&) override { ++told; }
    } physics, drawing;
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    engine::Transform& t = child->transform();
    t.Watch(physics);
    t.WatchDrawing(drawing);
    t.LocalToWorldMatrix();
    parent->transform().SetPosition({1, 0, 0});
    t.SetLocalPosition({0, 1, 0});  // not read since the last move: nobody is told again
    EXPECT_EQ(physics.told, 1);
    EXPECT_EQ(drawing.told, 1);
    t.LocalToWorldMatrix();
    t.DrawingMoveSeen();
    t.SetLocalPosition({0, 2, 0});
    EXPECT_EQ(physics.told, 1) << "the physics has not seen its last move yet";
    EXPECT_EQ(drawing.told, 2);
    t.UnwatchDrawing();
    t.MoveSeen();
    t.LocalToWorldMatrix();
    t.SetLocalPosition({0, 3, 0});
    EXPECT_EQ(physics.told, 2);
    EXPECT_EQ(drawing.told, 2);
    t.Unwatch();
}
