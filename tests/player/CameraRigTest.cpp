// The camera rides with the stack: at every stack height the shipped levels allow, the rider's head
// and the road ahead stay on screen and the road ahead shows over the top of the stack; the rig
// eases after the stack, goes straight to a new level's stack, and shakes briefly on a hit.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "level/LevelData.h"
#include "level/LevelLoader.h"
#include "player/CameraController.h"
#include "player/CameraRig.h"
#include "player/RiderFixture.h"
#include "ui/LevelUpgradeInfo.h"

using engine::Vector3;
using testing_support::RiderTest;

namespace {

// The tallest stack a level can give: every starting-cube upgrade bought and every loose cube of
// the level picked up (a pickup two or three cubes high counts as that many).
int TallestStack() {
    const auto* upgrades = engine::Resources::Load<Tessaly::Pendlow::LevelUpgradeInfo>("LevelUpgradeInfo");
    const int start = 1 + (upgrades ? static_cast<int>(upgrades->cubeUpgradeLevel.size()) : 0);
    int most = 0;
    for (int n = 1;; ++n) {
        std::optional<LevelData> level = LevelLoader::LoadLevel(n);
        if (!level) break;
        int cubes = 0;
        for (const auto& c : level->Cubes().value_or(LevelData::PrefabList::value_type{})) {
            int k = 1;
            if (c.prefab) {
                engine::GameObject* copy = engine::Instantiate(*c.prefab);
                if (auto* box = copy->GetComponent<engine::BoxCollider>())
                    k = std::max(1, static_cast<int>(std::lround(box->size.y)));
                engine::DestroyImmediate(*copy);
            }
            cubes += k;
        }
        most = std::max(most, cubes);
    }
    return start + most;
}

// Whether the segment from `from` to `to` passes through the stack (a column of cubes 1 wide
// from the road up to `height`, at the rider).
bool ThroughStack(Vector3 from, Vector3 to, const engine::Transform& rider, float height) {
    Vector3 a = rider.InverseTransformPoint(from), b = rider.InverseTransformPoint(to);
    const Vector3 lo{-0.5f, 0, -0.5f}, hi{0.5f, height, 0.5f};
    float t0 = 0, t1 = 0.999f;
    for (int axis = 0; axis < 3; ++axis) {
        const float p = a[axis], d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (p < lo[axis] || p > hi[axis]) return false;
            continue;
        }
        float e0 = (lo[axis] - p) / d, e1 = (hi[axis] - p) / d;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return false;
    }
    return true;
}

class CameraRigTest : public RiderTest {
protected:
    void SetUp() override {
        RiderTest::SetUp();
        MakeRider(1);
        rig = riderGo->transform().Find("CameraRig")->gameObject().GetComponent<CameraRig>();
        camera = engine::Camera::main();
    }
    /// The stack's top at `height` cubes, with the rig already there.
    void StackOf(float height) {
        player->characterHolder->SetLocalPosition({0, height, 0});
        rig->Snap();
        Step(1);
    }
    bool OnScreen(Vector3 world, float topShare = 1) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return s.z > 0 && s.x >= 0 && s.x <= rt->ScreenWidth() && s.y >= 0 && s.y <= rt->ScreenHeight() * topShare;
    }

    CameraRig* rig = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraRigTest, HeadAndRoadAheadStayInSightAtEveryStackHeight) {
    const int tallest = TallestStack();
    ASSERT_GE(tallest, 30) << "the shipped levels and upgrades";
    const engine::Transform& rider = player->transform();
    // A phone of 9:16 and a taller one.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        rt->SetScreenSize(w, h);
        for (int n = 1; n <= tallest; ++n) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << ", " << n << " cubes");
            StackOf(static_cast<float>(n));
            const Vector3 eye = camera->transform().Position();
            // The head, below the HUD's top strip.
            EXPECT_TRUE(OnScreen(player->characterHolder->Position() + Vector3::up() * 1.6f, 0.88f));
            for (int d = 1; d <= 10; ++d) {
                for (float side : {-2.5f, 0.0f, 2.5f})
                    EXPECT_TRUE(OnScreen(rider.TransformPoint({side, 0, static_cast<float>(d)}))) << d << " ahead";
                // The road shows over the top of the stack from 6 units ahead (0.4 s at the normal
                // speed), and so does anything standing on it. Nearer, the stack hides its own foot:
                // only a camera looking straight down could show that past a tall stack.
                if (d >= 6) {
                    EXPECT_FALSE(ThroughStack(eye, rider.TransformPoint({0, 0, float(d)}), rider, float(n))) << d;
                }
            }
        }
    }
}

TEST_F(CameraRigTest, TheRigEasesAfterTheStackAndAResetGoesStraightToTheNewOne) {
    engine::Transform& cam = camera->transform();
    const Vector3 start = cam.Position();
    EXPECT_FLOAT_EQ(rig->Height(), 1);
    EXPECT_EQ(rig->TiltFor(1), 0) << "a one-cube stack keeps the template's view";
    player->characterHolder->SetLocalPosition({0, 20, 0});
    Step(1);
    EXPECT_GT(rig->Height(), 1);
    EXPECT_LT(rig->Height(), 5) << "no jolt";
    RunFor(2);
    EXPECT_NEAR(rig->Height(), 20, 0.01f);
    EXPECT_GT(cam.Position().y, start.y + 19);
    EXPECT_GT(rig->TiltFor(20), rig->TiltFor(10));
    // A finish row raises the camera on the rig; a new level puts everything back at once.
    cam.SetLocalPosition(cam.LocalPosition() + Vector3::up());
    player->ResetState();
    Step(1);
    EXPECT_FLOAT_EQ(rig->Height(), 1);
    EXPECT_NEAR((cam.Position() - start).Magnitude(), 0, 1e-4f);
}

TEST_F(CameraRigTest, AShakeIsShortAndSmallAndLeavesTheViewWhereItWas) {
    const Vector3 still = camera->transform().Position();
    rig->Shake(0.15f, 0.12f);
    float most = 0;
    for (int i = 0; i < 8; ++i) {
        Step(1);
        most = std::max(most, (camera->transform().Position() - still).Magnitude());
    }
    EXPECT_GT(most, 0.01f);
    EXPECT_LT(most, 0.25f);
    RunFor(0.2f);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_EQ(camera->transform().Position(), still);
}

}  // namespace
