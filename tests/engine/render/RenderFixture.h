/*
 * Gives a test a path from scene to pixels: the Make helpers put objects into the runtime, Draw
 * renders them into the offscreen framebuffer and reads the image back, and Pixel and Distance
 * examine the result. Objects and settings live in the runtime, while materials belong to the
 * fixture and are shared by pointer. Draw advances no frame itself, so a test steps the runtime
 * first.
 */
#pragma once
// Drawing tests: a fresh runtime, an offscreen GL context of 270 x 480 pixels and a renderer, with
// helpers that build the smallest scenes. Tests skip only when no EGL device exists at all.
#include <deque>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Material.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace testing_support {

class RenderTest : public EngineTest {
protected:
    static constexpr int W = 270, H = 480;

    void SetUp() override {
        EngineTest::SetUp();
        std::string why;
        context = engine::platform::OffscreenContext::Create(W, H, &why);
        // The skip returns from SetUp with renderer still null, so a derived SetUp must check
        // IsSkipped() before going on.
        if (!context) GTEST_SKIP() << "no EGL device to draw with: " << why;
        renderer = std::make_unique<engine::Renderer>();
        rt->SetScreenSize(W, H);
        engine::QualitySettings::SetQualityLevel(1);
    }
    void TearDown() override {
        // The renderer goes before the context it was created under, the reverse of SetUp.
        renderer.reset();
        context.reset();
        EngineTest::TearDown();
    }

    engine::platform::Image Draw() {
        renderer->Render(W, H, context->Framebuffer());
        return context->ReadPixels();
    }
    /// The pixel at a screen point (bottom-left origin, y up), as 0..255 values.
    static engine::Color Pixel(const engine::platform::Image& img, engine::Vector3 screen) {
        int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
        // Image rows run from the top, so y is flipped: 0 reads row 479, and 480 would give -1,
        // which is clamped to row 0. Points off the screen thus read the nearest edge pixel.
        int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
        const uint8_t* p = img.At(x, y);
        return {float(p[0]), float(p[1]), float(p[2]), float(p[3])};
    }
    static float Distance(engine::Color a, engine::Color b) {
        // Alpha is left out; on the 0..255 scale black and white are about 442 apart.
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    }

    const engine::Material* MakeMaterial(engine::Color color, std::string shader = "Lit",
                                         engine::Color emission = engine::Color::black()) {
        materials.emplace_back();
        materials.back().color = color;
        materials.back().shader = engine::ParseShaderKind(shader).value();
        materials.back().emission = emission;
        return &materials.back();
    }
    engine::Camera* MakeCamera(engine::Vector3 position = {0, 2, -6}, engine::Vector3 euler = {10, 0, 0}) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }
    engine::MeshRenderer* MakeShape(engine::Vector3 position, const engine::Material* m,
                                    engine::PrimitiveType shape = engine::PrimitiveType::Cube,
                                    engine::Vector3 scale = {1, 1, 1}) {
        auto* go = engine::GameObject::Create("Shape");
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetMesh(shape);
        r->material = m;
        return r;
    }
    engine::RenderSettings& Settings() { return rt->ActiveScene()->Settings(); }

    std::unique_ptr<engine::platform::OffscreenContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    // A deque, because emplace_back leaves earlier elements in place; a vector could move them and
    // break the pointers MakeMaterial has handed out.
    std::deque<engine::Material> materials;
};

}  // namespace testing_support
