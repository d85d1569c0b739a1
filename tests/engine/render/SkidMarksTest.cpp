#include "engine/render/SkidMarks.h"
#include "support/EngineTest.h"

using engine::SkidMarks;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

SkidMarks* MakeTrail(int maxMarks = 1024) {
    auto* go = engine::GameObject::Create("Trail");
    auto* t = go->AddComponent<SkidMarks>();
    t->maxMarks = maxMarks;
    return t;
}

}  // namespace

TEST_F(EngineTest, SkidMarksJoinEachMarkToTheOneBefore) {
    SkidMarks* trail = MakeTrail();
    int last = -1;
    for (int i = 0; i < 4; ++i) last = trail->AddSkidMark({0, 0, i * 0.5f}, Vector3::up(), last);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(trail->Continues(0));  // a strip begins at the first mark
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(trail->Continues(i));

    std::vector<SkidMarks::StripVertex> strip;
    trail->BuildStrip(strip);
    ASSERT_EQ(strip.size(), 3u * 6u);
    // Moving along +z on a road facing up, the strip spans the trail's width across x and lies
    // just above the road.
    for (const auto& v : strip) {
        EXPECT_NEAR(std::fabs(v.position.x), trail->width * 0.5f, 1e-5f);
        EXPECT_GT(v.position.y, 0.0f);
        EXPECT_LT(v.position.y, 0.05f);
    }
}

TEST_F(EngineTest, SkidMarksStartAFreshStripWhenToldOrWhenThePreviousMarkIsGone) {
    SkidMarks* trail = MakeTrail(4);
    int a = trail->AddSkidMark({0, 0, 0}, Vector3::up(), -1);
    int b = trail->AddSkidMark({0, 0, 1}, Vector3::up(), a);
    int c = trail->AddSkidMark({5, 0, 0}, Vector3::up(), -1);
    EXPECT_TRUE(trail->Continues(b));
    EXPECT_FALSE(trail->Continues(c));

    // A full trail reuses its oldest slots: the mark that continued a reused slot is cut off.
    int d = trail->AddSkidMark({5, 0, 1}, Vector3::up(), c);
    int e = trail->AddSkidMark({5, 0, 2}, Vector3::up(), d);  // takes slot 0, where `a` was
    EXPECT_EQ(e, a);
    EXPECT_FALSE(trail->Continues(b));
    EXPECT_TRUE(trail->Continues(e));

    // An index that points at nothing (cleared trail, out of range) starts a new strip.
    trail->Clear();
    int f = trail->AddSkidMark({0, 0, 0}, Vector3::up(), 17);
    EXPECT_FALSE(trail->Continues(f));
}
