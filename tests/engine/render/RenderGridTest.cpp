// The squares the renderers are filed in find exactly what a walk of every renderer would find,
// in the same order, however the scene changes between frames: shapes that move (alone or with a
// parent), change shape or model, join a new parent, are switched off and on, deactivated while
// they move, or destroyed (at the end of the frame or at once, moved first or not).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderGrid.h"
#include "engine/render/RenderWorld.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Renderer;
using engine::Vector3;

class RenderGridTest : public testing_support::EngineTest {
protected:
    MeshRenderer* Shape(Vector3 at, PrimitiveType shape = PrimitiveType::Cube, Vector3 scale = {1, 1, 1},
                        engine::Transform* parent = nullptr) {
        auto* go = GameObject::Create("Shape");
        if (parent) go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(shape);
        return r;
    }

    // The camera's view from a few places: the start, far down the road looking on or back, from
    // above, and with and without fog.
    std::vector<Renderer::View> Views() {
        struct Place {
            Vector3 at, euler;
            bool fog;
        };
        const Place places[] = {{{0, 6, -10}, {25, 0, 0}, true},   {{0, 6, 300}, {20, 0, 0}, true},
                                {{0, 6, 900}, {15, 180, 0}, true}, {{40, 200, 500}, {90, 0, 0}, false},
                                {{-30, 4, 120}, {5, 60, 0}, false}};
        std::vector<Renderer::View> views;
        for (const Place& p : places) {
            camera->transform().SetPosition(p.at);
            camera->transform().SetEulerAngles(p.euler);
            engine::RenderSettings s;
            s.fog = p.fog;
            s.fogStart = 20;
            s.fogEnd = 160;
            const engine::Matrix4x4 vp =
                engine::Matrix4x4::Perspective(camera->fieldOfView, 9.0f / 16.0f, camera->nearClipPlane,
                                               camera->farClipPlane) *
                camera->WorldToCameraMatrix();
            Renderer::View v;
            v.Set(vp, p.at, s);
            views.push_back(v);
        }
        return views;
    }

    void ExpectSameAsEveryRenderer(const std::string& after) {
        SCOPED_TRACE(after);
        auto& world = rt->Get<engine::RenderWorld>();
        int seen = 0;
        for (const Renderer::View& v : Views()) {
            // The grid first: the walk reads every transform, which must not help the grid.
            std::vector<const MeshRenderer*> all, filed;
            world.Grid().Visible(v, filed);
            for (const MeshRenderer* r : world.Renderers())
                if (v.Sees(engine::RenderGrid::ReachOf(*r))) all.push_back(r);
            EXPECT_EQ(filed, all);
            seen += static_cast<int>(all.size());
        }
        EXPECT_GT(seen, 0) << "the views see something";
    }

    engine::Camera* camera = nullptr;
};

TEST_F(RenderGridTest, FindsWhatAWalkOfEveryRendererFindsAsTheSceneChanges) {
    camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // A road of cubes a thousand units long, a ground plane under all of it, and a few models.
    std::vector<MeshRenderer*> road;
    for (int i = 0; i < 300; ++i) road.push_back(Shape({static_cast<float>(i % 3 - 1) * 2, 0, i * 3.5f}));
    Shape({0, -1, 500}, PrimitiveType::Plane, {120, 1, 120});
    engine::Model model;
    model.parts.resize(2);
    model.parts[0].position = {0, 1, 0};
    model.parts[1].primitive = PrimitiveType::Sphere;
    model.parts[1].position = {0, 3, 0};
    model.parts[1].scale = {2, 2, 2};
    std::vector<MeshRenderer*> props;
    for (int i = 0; i < 6; ++i) {
        props.push_back(Shape({6, 0, 40.0f + i * 150}));
        props.back()->SetModel(&model);
    }
    auto* rider = GameObject::Create("Rider");
    std::vector<MeshRenderer*> stack;
    for (int i = 0; i < 4; ++i) stack.push_back(Shape({0, i + 0.5f, 0}, PrimitiveType::Cube, {1, 1, 1}, &rider->transform()));
    Step();
    ExpectSameAsEveryRenderer("built");

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the rider carried down the road", [&] { rider->transform().SetPosition({0, 0, 290}); }},
        {"a far cube thrown into view and spun",
         [&] {
             road[299]->transform().SetPosition({1, 2, 4});
             road[299]->transform().SetEulerAngles({0, 45, 30});
         }},
        {"a cube grown and turned into a plane",
         [&] {
             road[10]->transform().SetLocalScale({4, 1, 30});
             road[11]->SetMesh(PrimitiveType::Plane);
         }},
        {"a model taken off and another put on",
         [&] {
             props[0]->SetModel(nullptr);
             road[12]->SetModel(&model);
         }},
        {"a cube moved under the rider, keeping its local place",
         [&] { road[100]->transform().SetParent(&rider->transform(), false); }},
        {"cubes switched off, deactivated, and a prop deactivated after it moved",
         [&] {
             road[20]->SetEnabled(false);
             road[21]->gameObject().SetActive(false);
             props[1]->transform().SetPosition({0, 0, 10});
             props[1]->gameObject().SetActive(false);
         }},
        {"the deactivated ones moved while out, then back on",
         [&] {
             road[21]->transform().SetPosition({-3, 0, 880});
             road[21]->gameObject().SetActive(true);
             props[1]->transform().SetPosition({3, 0, 905});
             props[1]->gameObject().SetActive(true);
             road[20]->SetEnabled(true);
         }},
        {"the whole rider deactivated, moved, and back", [&] {
             rider->SetActive(false);
             rider->transform().SetPosition({0, 0, 600});
             rider->SetActive(true);
         }},
        {"destroyed at the end of the frame, one after it moved",
         [&] {
             road[30]->transform().SetPosition({0, 0, 2});
             engine::Destroy(road[30]->gameObject());
             engine::Destroy(road[31]->gameObject());
         }},
        {"destroyed at once after moving, and a stack cube destroyed with its parent moving", [&] {
             road[40]->transform().SetPosition({0, 0, 5});
             engine::DestroyImmediate(road[40]->gameObject());
             rider->transform().SetPosition({0, 0, 880});
             engine::DestroyImmediate(stack[1]->gameObject());
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        Step();
        ExpectSameAsEveryRenderer(what);
    }
}

TEST_F(RenderGridTest, EachSquareHoldsTheShapesWhoseReachCentresLieInIt) {
    // A long road fills one square per stretch of it, not one per shape.
    for (int i = 0; i < 400; ++i) Shape({0, 0, i * 2.0f});
    Step();
    camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    ExpectSameAsEveryRenderer("a road of 400 cubes");
    const int cells = rt->Get<engine::RenderWorld>().Grid().CellsInUse();
    EXPECT_GE(cells, 40);
    EXPECT_LE(cells, 60);
}

TEST_F(RenderGridTest, ShapesSwitchedOnAndOffWhileNothingIsDrawnWaitOnceEach) {
    // Headless, or a pool parking and waking its pieces between frames: the queue of what is to
    // be filed holds each renderer at most once, and none that has left.
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 50; ++i) pieces.push_back(Shape({0, 0, i * 1.0f}));
    for (int round = 0; round < 20; ++round)
        for (MeshRenderer* r : pieces) {
            r->gameObject().SetActive(false);
            r->gameObject().SetActive(true);
            r->transform().SetPosition({0, 1, static_cast<float>(round)});
        }
    auto& grid = rt->Get<engine::RenderWorld>().Grid();
    EXPECT_EQ(grid.Waiting(), 50);
    for (int i = 0; i < 25; ++i) pieces[static_cast<size_t>(i)]->gameObject().SetActive(false);
    EXPECT_EQ(grid.Waiting(), 25);
    camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    ExpectSameAsEveryRenderer("half of them parked");
    EXPECT_EQ(grid.Waiting(), 0);
}

}  // namespace
