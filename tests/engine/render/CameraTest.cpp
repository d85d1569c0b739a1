/*
 * Checks which camera Camera::main() picks as cameras come, go and change state, and how a camera
 * maps world points to screen pixels and back. MakeCamera builds a tagged, placed object in the
 * runtime that EngineTest provides, and the tests then ask the camera itself. The projection test
 * sets the screen size first, because its expected pixels follow from it.
 */
#include "engine/Mathf.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using engine::Camera;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

Camera* MakeCamera(const char* tag, Vector3 position, Vector3 euler) {
    auto* go = engine::GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

}  // namespace

TEST_F(EngineTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", {}, {});
    Camera* first = MakeCamera("MainCamera", {}, {});
    Camera* second = MakeCamera("MainCamera", {}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera is still inactive here, so the first is found again only if main() follows
    // the current state.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(EngineTest, WorldToScreenCountsPixelsFromTheBottomLeft) {
    rt->SetScreenSize(540, 960);
    Camera* cam = MakeCamera("MainCamera", {0, 5, -10}, {20, 30, 0});
    const Vector3 ahead = cam->transform().Position() + cam->transform().Forward() * 12;
    // The point lies on the view axis 12 units out, so it lands in the centre of 540 x 960, at
    // (270, 480), and z carries the distance.
    Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 270, 1e-3);
    EXPECT_NEAR(s.y, 480, 1e-3);
    EXPECT_NEAR(s.z, 12, 1e-4);

    // Up in the world is up on the screen, right is right.
    Vector3 up = cam->WorldToScreenPoint(ahead + cam->transform().Up());
    Vector3 right = cam->WorldToScreenPoint(ahead + cam->transform().Right());
    EXPECT_GT(up.y, s.y);
    EXPECT_NEAR(up.x, s.x, 1e-3);
    EXPECT_GT(right.x, s.x);

    // A point at the top edge of the view lands on the top row.
    float half = std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 12;
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead + cam->transform().Up() * half).y, 960, 1e-2);

    // And back again.
    for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-4, 0, 8}, Vector3{0.5f, 7, 1}}) {
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    // Behind the camera z turns negative, which tells such a point from one in front.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform().Position() - cam->transform().Forward()).z, 0);
}
