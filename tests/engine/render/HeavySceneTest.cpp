// The budget of the heaviest level: a thousand cubes and coins on the road, their blob shadows,
// particles and a busy interface still draw in at most 16 calls.
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing_support::RenderTest;

// The cap of 16 calls holds only if objects sharing a mesh and material are drawn together, since
// 1001 mesh objects go in.
TEST_F(RenderTest, AThousandCubesAndCoinsWithAFullInterfaceDrawInAtMostSixteenCalls) {
    QualitySettings::SetQualityLevel(2);
    Camera* cam = MakeCamera({0, 8, -10}, {30, 0, 0});
    cam->renderPostProcessing = true;
    Material sky;
    sky.shader = engine::ShaderKind::Sky;
    // The scene keeps this local's address, so sky must stay in scope until Draw() has run.
    Settings().skybox = &sky;
    Settings().fog = true;
    MakeShape({0, 0, 40}, MakeMaterial({0.5f, 0.55f, 0.65f}), PrimitiveType::Plane, {1, 1, 10})->receiveShadow = true;
    // The level's palette: a few cube colours, the coin, the walls.
    const Material* cubes[] = {MakeMaterial({1, 0.8f, 0.1f}), MakeMaterial({0.2f, 0.6f, 1}),
                               MakeMaterial({1, 0.3f, 0.3f})};
    const Material* coin = MakeMaterial({1, 0.85f, 0.2f}, "Lit", {0.4f, 0.3f, 0});
    for (int i = 0; i < 700; ++i) {
        // Seven cubes fill each row over 100 rows. Height and colour both follow i % 3, so each
        // colour keeps to one height: i = 8 lands at (-2, 2.5, 1) in the third colour.
        auto* r = MakeShape({float(i % 7) - 3, 0.5f + float(i % 3), float(i / 7)}, cubes[i % 3]);
        r->castShadow = true;
    }
    for (int i = 0; i < 300; ++i)
        MakeShape({float(i % 5) - 2, 1, float(i / 5) + 0.5f}, coin, PrimitiveType::Cylinder, {0.8f, 0.06f, 0.8f});
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->texture = Resources::Load<Texture2D>("Effects/spark");
    sparks->additive = true;
    sparks->Emit(200);

    // A HUD of icons, bars and labels across the screen.
    auto* hud = GameObject::Create("HUD")->AddComponent<Canvas>();
    const char* sprites[] = {"UI/Icons/coin", "UI/Icons/gem", "UI/Icons/star_full", "UI/Bars/progress_bg",
                             "UI/Buttons/button_round_blue"};
    for (int i = 0; i < 80; ++i) {
        auto* go = GameObject::Create("Element", &hud->transform());
        auto& r = RectTransform::Of(*go);
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta({100, 100});
        // Eight columns by ten rows: i = 79 sits at (970, 1700).
        r.SetAnchoredPosition({60 + float(i % 8) * 130, 80 + float(i / 8) * 180});
        // Every fourth element is a label, giving 20 texts among 60 images, so text and several
        // sprites alternate in creation order.
        if (i % 4 == 3) {
            auto* t = go->AddComponent<Text>();
            t->text = "x" + std::to_string(i);
        } else {
            go->AddComponent<Image>()->sprite = Resources::Load<Sprite>(sprites[i % 5]);
        }
    }
    Step();
    Draw();
    const Renderer::Stats& s = renderer->LastFrame();
    // The ground, 700 cubes and 300 coins make 1001, so this fails if even one is left out of the
    // drawing.
    EXPECT_EQ(s.meshInstances, 1001);
    EXPECT_GT(s.shadows, 600);
    EXPECT_EQ(s.particles, 200);
    EXPECT_EQ(s.uiItems, 80);
    EXPECT_LE(s.drawCalls, 16);
}
