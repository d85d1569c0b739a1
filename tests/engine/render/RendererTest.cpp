#include <algorithm>

#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/render/Light.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkidMarks.h"

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;
using testing_support::RenderTest;

TEST_F(RenderTest, ALitCubeStandsOutFromTheSkyWhereWorldToScreenPutsIt) {
    engine::Camera* cam = MakeCamera();
    engine::Material sky;
    sky.shader = engine::ShaderKind::Sky;
    sky.color = {0.8f, 0.85f, 0.95f};
    sky.emission = {0.2f, 0.4f, 0.9f};
    Settings().skybox = &sky;
    // Off to the upper right, so that a mirrored or upside-down projection misses it.
    const Vector3 centre{1.5f, 3.0f, 4};
    MakeShape(centre, MakeMaterial({0.9f, 0.1f, 0.1f}));
    engine::platform::Image img = Draw();

    Vector3 s = cam->WorldToScreenPoint(centre);
    ASSERT_GT(s.x, W / 2 + 20);
    ASSERT_GT(s.y, H / 2 + 20);
    Color cube = Pixel(img, s);
    EXPECT_GT(cube.r, 120);
    EXPECT_LT(cube.g, 60);
    for (Vector3 mirrored : {Vector3{W - s.x, s.y, 0}, Vector3{s.x, H - s.y, 0}}) {
        Color other = Pixel(img, mirrored);
        EXPECT_GT(other.b, other.r) << "the sky shows where the cube is not";
    }
    // The sky is a gradient: bluer toward the top of the view.
    Color top = Pixel(img, {10, H - 2, 0}), low = Pixel(img, {10, H / 2, 0});
    EXPECT_LT(top.r, low.r);
    EXPECT_EQ(renderer->LastFrame().meshInstances, 1);
}

TEST_F(RenderTest, FogTintsFarObjectsTowardTheFogColour) {
    engine::Camera* cam = MakeCamera({0, 1, -5}, {0, 0, 0});
    cam->backgroundColor = Color::black();
    const engine::Material* white = MakeMaterial({0.9f, 0.9f, 0.9f}, "Unlit");
    const Vector3 nearPos{-1.2f, 1, 2}, farPos{1.2f * 12, 12, 75};
    MakeShape(nearPos, white);
    MakeShape(farPos, white, PrimitiveType::Cube, {6, 6, 6});
    const Color fog{0.1f, 0.8f, 0.2f};

    Settings().fog = false;
    engine::platform::Image clear = Draw();
    Settings().fog = true;
    Settings().fogColor = fog;
    Settings().fogStart = 10;
    Settings().fogEnd = 100;
    engine::platform::Image fogged = Draw();

    const Color fog255{fog.r * 255, fog.g * 255, fog.b * 255};
    Vector3 n = cam->WorldToScreenPoint(nearPos), f = cam->WorldToScreenPoint(farPos);
    EXPECT_NEAR(Distance(Pixel(clear, f), Pixel(clear, n)), 0, 3) << "without fog both are the same white";
    EXPECT_NEAR(Distance(Pixel(fogged, n), Pixel(clear, n)), 0, 3) << "the near cube is before the fog starts";
    const float before = Distance(Pixel(clear, f), fog255), after = Distance(Pixel(fogged, f), fog255);
    EXPECT_LT(after, before * 0.5f);
    EXPECT_GT(after, 10) << "75 units is not yet the end of the fog";
}

TEST_F(RenderTest, HighQualityWithItsFinishLooksDifferentFromLow) {
    engine::Camera* cam = MakeCamera();
    cam->backgroundColor = {0.6f, 0.7f, 0.8f};
    MakeShape({0, 0, 8}, MakeMaterial({0.5f, 0.5f, 0.55f}), PrimitiveType::Plane, {1, 1, 2});
    MakeShape({0, 1, 4}, MakeMaterial({1, 0.8f, 0.1f}, "Lit", {0.6f, 0.5f, 0.1f}))->castShadow = true;
    cam->renderPostProcessing = true;

    engine::QualitySettings::SetQualityLevel(1);
    engine::platform::Image low = Draw();
    EXPECT_FALSE(renderer->LastFrame().glowAndVignette);
    engine::QualitySettings::SetQualityLevel(2);
    engine::platform::Image high = Draw();
    EXPECT_TRUE(renderer->LastFrame().glowAndVignette);
    cam->renderPostProcessing = false;
    engine::platform::Image highPlain = Draw();
    EXPECT_FALSE(renderer->LastFrame().glowAndVignette);

    int differing = 0;
    for (size_t i = 0; i < low.rgba.size(); i += 4)
        if (std::abs(int(low.rgba[i]) - int(high.rgba[i])) + std::abs(int(low.rgba[i + 1]) - int(high.rgba[i + 1])) >
            12)
            ++differing;
    EXPECT_GT(differing, W * H / 25);
    // The vignette darkens the ground toward the screen's sides; the switch alone turns it off.
    const Vector3 side{2, H * 0.42f, 0};
    EXPECT_LT(Pixel(high, side).r + 10, Pixel(highPlain, side).r);
    EXPECT_NEAR(Pixel(highPlain, side).r, Pixel(low, side).r, 2);
}

// At quality 2 a piece that gives off light glows past its edges, fading with the distance,
// over a dark ground whose pixels stay opaque; a bright piece with no light of its own does not.
// The glow is drawn in the frame's own passes: no more than one draw call more than quality 1.
TEST_F(RenderTest, PiecesThatGiveOffLightGlowAtHighQuality) {
    engine::Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->backgroundColor = {0.05f, 0.05f, 0.05f};
    cam->renderPostProcessing = true;
    MakeShape({-1.5f, 0, 0}, MakeMaterial({0.6f, 0.5f, 0.1f}, "Lit", {0.5f, 0.4f, 0.1f}));
    MakeShape({1.5f, 0, 0}, MakeMaterial(Color::white(), "Unlit"));
    engine::QualitySettings::SetQualityLevel(1);
    const engine::platform::Image plain = Draw();
    const int plainCalls = renderer->LastFrame().drawCalls;
    engine::QualitySettings::SetQualityLevel(2);
    const engine::platform::Image glowing = Draw();
    ASSERT_TRUE(renderer->LastFrame().glowAndVignette);
    EXPECT_EQ(renderer->LastFrame().halos, 1);
    EXPECT_LE(renderer->LastFrame().drawCalls, plainCalls + 1);

    const Vector3 lamp = cam->WorldToScreenPoint({-1.5f, 0, 0}), white = cam->WorldToScreenPoint({1.5f, 0, 0});
    // Its near face's edge is about 24 pixels out from its middle on screen.
    const Vector3 beside{lamp.x - 29, lamp.y, 0}, farther{lamp.x - 56, lamp.y, 0};
    EXPECT_LT(Pixel(plain, beside).r, 20) << "no glow at quality 1";
    const float glow = Pixel(glowing, beside).r - Pixel(plain, beside).r;
    EXPECT_GT(glow, 12);
    EXPECT_LT(Pixel(glowing, farther).r - Pixel(plain, farther).r, glow * 0.5f);
    EXPECT_EQ(Pixel(glowing, beside).a, 255);
    EXPECT_LT(Pixel(glowing, {white.x + 29, white.y, 0}).r, 20) << "white without light of its own";
}

TEST_F(RenderTest, RepeatedShapesAreDrawnInOneCallPerShapeWhateverTheirColours) {
    engine::QualitySettings::SetQualityLevel(0);  // no shadows: only the meshes count
    engine::Camera* cam = MakeCamera({0, 20, -30}, {30, 0, 0});
    const engine::Material* yellow = MakeMaterial({1, 0.8f, 0.1f}, "Unlit");
    const engine::Material* blue = MakeMaterial({0.1f, 0.3f, 1}, "Unlit");
    const engine::Material* glowing = MakeMaterial({0.1f, 0.1f, 0.1f}, "Unlit", {0.8f, 0, 0});
    for (int i = 0; i < 60; ++i) MakeShape({float(i % 10) - 5, 0.5f, float(i / 10)}, i % 2 ? yellow : blue);
    for (int i = 0; i < 10; ++i) MakeShape({float(i) - 5, 3, 0}, i == 4 ? glowing : yellow, PrimitiveType::Sphere);
    engine::platform::Image img = Draw();
    EXPECT_EQ(renderer->LastFrame().meshInstances, 70);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
    // Each copy keeps its own colour and emission inside the shared draw.
    Color y = Pixel(img, cam->WorldToScreenPoint({-4, 0.5f, 2})), b = Pixel(img, cam->WorldToScreenPoint({-5, 0.5f, 2}));
    Color g = Pixel(img, cam->WorldToScreenPoint({-1, 3, 0}));
    EXPECT_GT(y.r, 200);
    EXPECT_LT(y.b, 60);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 60);
    EXPECT_GT(g.r, 200);
    EXPECT_LT(g.g, 60);
    // A material whose colour changes is drawn in its new colour, still in the same draw.
    std::vector<engine::Material> copies(5, *yellow);
    for (int i = 0; i < 5; ++i) MakeShape({float(i) - 5, 6, 0}, &copies[size_t(i)]);
    copies[2].color = {0, 1, 0, 1};
    img = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
    EXPECT_GT(Pixel(img, cam->WorldToScreenPoint({-3, 6, 0})).g, 200);
    EXPECT_LT(Pixel(img, cam->WorldToScreenPoint({-3, 6, 0})).r, 60);
    // Half-transparent clouds one behind the other share a draw too, far to near.
    const engine::Material* cloud = MakeMaterial({1, 1, 1, 0.5f});
    for (int i = 0; i < 4; ++i) MakeShape({0, 9, float(i) * 3}, cloud, PrimitiveType::Sphere);
    Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3);
}

TEST_F(RenderTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    engine::QualitySettings::SetQualityLevel(1);
    MakeCamera({0, 2, -10}, {0, 0, 0});
    const engine::Material* grey = MakeMaterial({0.5f, 0.5f, 0.5f});
    Settings().fog = true;
    Settings().fogStart = 10;
    Settings().fogEnd = 60;
    struct Case {
        const char* what;
        Vector3 at, scale;
        bool drawn;
    } cases[] = {
        {"in front", {0, 1, 0}, {1, 1, 1}, true},
        {"behind the camera", {0, 1, -20}, {1, 1, 1}, false},
        {"far off to the side", {200, 1, 0}, {1, 1, 1}, false},
        {"above the view", {0, 60, 0}, {1, 1, 1}, false},
        {"centred off screen, reaching into it", {-30, 1, 20}, {50, 1, 1}, true},
        {"wholly past the fog's end", {0, 1, 80}, {4, 4, 4}, false},
        {"centred past the fog's end, reaching inside it", {0, 1, 52}, {20, 4, 20}, true},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer* r = MakeShape(c.at, grey, PrimitiveType::Cube, c.scale);
        r->castShadow = true;
        Draw();
        EXPECT_EQ(renderer->LastFrame().meshInstances, c.drawn ? 1 : 0) << c.what;
        r->gameObject().SetActive(false);
    }
}

TEST_F(RenderTest, ModelsDrawEachPartWithItsOwnMaterial) {
    engine::Camera* cam = MakeCamera({0, 1, -6}, {0, 0, 0});
    cam->backgroundColor = Color::black();
    engine::Model model;
    model.parts.push_back({PrimitiveType::Cube, {-1.5f, 0, 0}, {}, {1, 1, 1}, MakeMaterial({0, 1, 0}, "Unlit")});
    model.parts.push_back({PrimitiveType::Sphere, {1.5f, 0, 0}, {}, {1, 1, 1}, nullptr});
    engine::MeshRenderer* r = MakeShape({0, 1, 0}, MakeMaterial({1, 0, 0}, "Unlit"));
    r->SetModel(&model);
    engine::platform::Image img = Draw();
    Color left = Pixel(img, cam->WorldToScreenPoint({-1.5f, 1, 0})),
          right = Pixel(img, cam->WorldToScreenPoint({1.5f, 1, 0}));
    Color middle = Pixel(img, cam->WorldToScreenPoint({0, 1, 0}));
    EXPECT_GT(left.g, 200);
    EXPECT_GT(right.r, 200) << "a part without a material takes the renderer's";
    EXPECT_LT(middle.r + middle.g, 10) << "the renderer's own mesh is replaced by the model";
}

TEST_F(RenderTest, BlobsFindTheirSurfaceInAnySquareOfGroundAndOnAWideGround) {
    MakeCamera({0, 30, -20}, {50, 0, 0});
    const engine::Material* grey = MakeMaterial({0.6f, 0.6f, 0.6f});
    // A ground far wider than the squares surfaces are filed in, under the left half only, and
    // two road pieces, one on it and one beside it.
    MakeShape({-50, -0.5f, 10}, grey, PrimitiveType::Cube, {100, 1, 200});
    MakeShape({-6, 0, 5}, grey, PrimitiveType::Cube, {4, 1, 10});
    MakeShape({6, 0, 20}, grey, PrimitiveType::Cube, {4, 1, 10});
    struct Case {
        Vector3 at;
        bool blob;
    } cases[] = {
        {{-6, 1, 5}, true},   // on the road piece over the ground
        {{-6, 2, 5}, true},   // on top of that one
        {{6, 1, 20}, true},   // on the road piece beside the ground
        {{-3, 1, 12}, true},  // on the ground
        {{3, 1, 12}, false},  // over nothing
    };
    int blobs = 0;
    for (const Case& c : cases) {
        MakeShape(c.at, grey)->castShadow = true;
        blobs += c.blob ? 1 : 0;
        Draw();
        EXPECT_EQ(renderer->LastFrame().shadows, blobs) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

// A blob lies only under a caster on screen: a roof above the top of the frame leaves no dark
// patch on the ground in view, and the same roof in view casts its blob there.
TEST_F(RenderTest, ACasterOutOfViewLeavesNoBlob) {
    const engine::Material* grey = MakeMaterial({0.6f, 0.6f, 0.6f});
    MakeShape({0, -0.5f, 10}, grey, PrimitiveType::Cube, {40, 1, 40});
    MakeShape({0, 2.5f, 2}, grey, PrimitiveType::Cube, {6, 0.2f, 6})->castShadow = true;
    engine::Camera* cam = MakeCamera({0, 1.2f, -4}, {40, 0, 0});
    ASSERT_LT(cam->WorldToScreenPoint({0, 0, 2}).y, static_cast<float>(rt->ScreenHeight())) << "its ground is in view";
    ASSERT_GT(cam->WorldToScreenPoint({0, 2.4f, 5}).y, static_cast<float>(rt->ScreenHeight())) << "the roof is not";
    Draw();
    EXPECT_EQ(renderer->LastFrame().shadows, 0);
    cam->transform().SetPosition({0, 6, -12});
    cam->transform().SetEulerAngles({20, 0, 0});
    Draw();
    EXPECT_EQ(renderer->LastFrame().shadows, 1);
}

TEST_F(RenderTest, BlobShadowsLieOnTheSurfaceBelowAndNotOverHoles) {
    engine::Camera* cam = MakeCamera({0, 4, -6}, {25, 0, 0});
    cam->backgroundColor = Color::black();
    MakeShape({0, 0, 5}, MakeMaterial({0.8f, 0.8f, 0.8f}, "Unlit"), PrimitiveType::Plane, {0.4f, 1, 1});
    engine::MeshRenderer* cube = MakeShape({0, 1.5f, 5}, MakeMaterial({1, 1, 1}, "Unlit"));
    cube->castShadow = true;
    MakeShape({30, 1.5f, 5}, MakeMaterial({1, 1, 1}))->castShadow = true;  // nothing under it

    const Vector3 under = cam->WorldToScreenPoint({0, 0, 5});
    engine::platform::Image withShadow = Draw();
    EXPECT_EQ(renderer->LastFrame().shadows, 1);
    cube->castShadow = false;
    engine::platform::Image without = Draw();
    EXPECT_GT(Pixel(without, under).r - Pixel(withShadow, under).r, 30);

    // The fast quality draws none.
    cube->castShadow = true;
    engine::QualitySettings::SetQualityLevel(0);
    engine::platform::Image fast = Draw();
    EXPECT_EQ(renderer->LastFrame().shadows, 0);
    EXPECT_NEAR(Pixel(fast, under).r, Pixel(without, under).r, 2);
}

// A right-hand turn is the left-hand one mirrored (x scale -1): seen under a light from straight
// above, each part of it shows as bright as its counterpart.
TEST_F(RenderTest, AMirroredTurnIsLitLikeItsOriginal) {
    engine::Camera* cam = MakeCamera({0, 40, 3.75f}, {90, 0, 0});
    cam->backgroundColor = Color::black();
    Settings().ambientLight = {0.4f, 0.4f, 0.4f, 1};
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->AddComponent<engine::Light>();
    const auto* turn = engine::Resources::Load<engine::Template>("Prefabs/Road/Segment_Turn");
    ASSERT_NE(turn, nullptr);
    engine::Instantiate(*turn)->transform().SetPosition({-7, 0, 0});
    engine::GameObject* right = engine::Instantiate(*turn);
    right->transform().SetPosition({7, 0, 0});
    right->transform().SetLocalScale({-1, 1, 1});
    engine::platform::Image img = Draw();
    // The road surface, the outer kerb and the back kerb of the left turn, in its own space.
    for (Vector3 local : {Vector3{-2.5f, 0, 3.75f}, Vector3{-4.5f, 0, 1.5f}, Vector3{2.6f, 0.15f, 3.75f},
                          Vector3{-2.5f, 0.15f, 7.6f}}) {
        SCOPED_TRACE(testing::Message() << local.x << " " << local.z);
        Color a = Pixel(img, cam->WorldToScreenPoint(Vector3{-7, 0, 0} + local));
        Color b = Pixel(img, cam->WorldToScreenPoint(Vector3{7 - local.x, local.y, local.z}));
        EXPECT_GT(a.r + a.g + a.b, 150) << "lit, not the dark underside";
        EXPECT_LT(Distance(a, b), 6);
    }
}

TEST_F(RenderTest, SkidMarksLieAsAStripOnTheRoad) {
    engine::Camera* cam = MakeCamera({0, 4, -6}, {25, 0, 0});
    cam->backgroundColor = Color::black();
    MakeShape({0, 0, 5}, MakeMaterial({0.8f, 0.8f, 0.8f}, "Unlit"), PrimitiveType::Plane);
    auto* trail = engine::GameObject::Create("Trail")->AddComponent<engine::SkidMarks>();
    trail->color = {0.9f, 0.1f, 0.9f, 1};
    int last = -1;
    for (int i = 0; i < 10; ++i) last = trail->AddSkidMark({0, 0, 1.0f + i * 0.5f}, Vector3::up(), last);
    engine::platform::Image img = Draw();
    EXPECT_EQ(renderer->LastFrame().trailSegments, 9);
    Color on = Pixel(img, cam->WorldToScreenPoint({0, 0, 3})),
          beside = Pixel(img, cam->WorldToScreenPoint({1.5f, 0, 3}));
    EXPECT_GT(on.r, 200);
    EXPECT_LT(on.g, 60);
    EXPECT_GT(beside.g, 150) << "the road beside the trail keeps its colour";
}

namespace {

// What the interface canvas will do: a panel and a text over the 3D view.
class LabelLayer : public engine::OverlayLayer {
public:
    explicit LabelLayer(const engine::GlyphFont& f) : font(f) {}
    void DrawOverlay(engine::QuadBatch& batch, int width, int height) override {
        batch.DrawRect(nullptr, {0, 0, float(width), 60}, {0, 0, 1, 1}, {0, 0, 0.5f, 0.5f});
        batch.DrawText(font.Layout("LEVEL 7", 40), {20, float(height) - 20}, Color::white());
    }
    const engine::GlyphFont& font;
};

}  // namespace

TEST_F(RenderTest, OverlayLayersDrawPanelsAndTextOverTheView) {
    engine::Camera* cam = MakeCamera();
    cam->backgroundColor = {0.5f, 0, 0};
    const auto* font = engine::Resources::Load<engine::GlyphFont>("Fonts/DejaVuSans-Bold");
    ASSERT_NE(font, nullptr);
    LabelLayer layer(*font);
    rt->Get<engine::RenderWorld>().AddOverlay(&layer);
    engine::platform::Image img = Draw();
    rt->Get<engine::RenderWorld>().RemoveOverlay(&layer);

    // Half-transparent blue over red at the bottom.
    Color panel = Pixel(img, {W / 2, 30, 0});
    EXPECT_NEAR(panel.r, 64, 3);
    EXPECT_NEAR(panel.b, 64, 3);
    // White letters in the text's box at the top, background elsewhere.
    int white = 0, elsewhere = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* p = img.At(x, y);
            bool lit = p[1] > 200;
            if (x >= 20 && x < 20 + font->Measure("LEVEL 7", 40).x && y >= 20)
                white += lit;
            else
                elsewhere += lit;
        }
    EXPECT_GT(white, 200);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2) << "one call for the panel, one for the glyphs";
}

// Below the horizon a fogged sky is the fog's colour: the sky is drawn only above it, and not at
// all when the view looks down past it, while the picture stays the same.
TEST_F(RenderTest, AFoggedSkyIsDrawnOnlyAboveTheHorizon) {
    engine::Camera* cam = MakeCamera({0, 2, -6}, {0, 0, 0});
    engine::Material sky;
    sky.shader = engine::ShaderKind::Sky;
    sky.color = {0.8f, 0.85f, 0.95f};
    sky.emission = {0.2f, 0.4f, 0.9f};
    Settings().skybox = &sky;
    Settings().fog = true;
    Settings().fogColor = {0.9f, 0.5f, 0.3f};
    Settings().fogStart = 10;
    Settings().fogEnd = 50;
    MakeShape({0, 2, 0}, MakeMaterial({0.2f, 0.9f, 0.2f}));
    const Color fog255{0.9f * 255, 0.5f * 255, 0.3f * 255};
    auto isFog = [&](Color c) {
        return std::abs(c.r - fog255.r) <= 2 && std::abs(c.g - fog255.g) <= 2 && std::abs(c.b - fog255.b) <= 2;
    };

    // Level: the horizon across the middle; fog below it, the sky's own colours above.
    engine::platform::Image level = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2) << "the cube and the sky";
    EXPECT_TRUE(isFog(Pixel(level, {5, H / 2 - 30, 0})));
    EXPECT_FALSE(isFog(Pixel(level, {5, H - 3, 0})));

    // Looking down past the horizon (and past the cube): nothing to draw but the clear, and the
    // empty ground is the fog's colour.
    cam->transform().SetLocalEulerAngles({60, 0, 0});
    engine::platform::Image down = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 0);
    EXPECT_TRUE(isFog(Pixel(down, {5, H - 3, 0})));
    EXPECT_TRUE(isFog(Pixel(down, {5, 3, 0})));
}

// Pictured and plain shapes of one kind in one frame, under a panorama sky: each kind of program
// (with a picture, without) shows what it should, the plain one untouched by the last picture bound.
TEST_F(RenderTest, PicturedAndPlainShapesAndAPanoramaSkyEachShowTheirOwnColours) {
    engine::Camera* cam = MakeCamera({0, 1, -6}, {0, 0, 0});
    auto picture = [](uint8_t r, uint8_t g, uint8_t b) {
        engine::Texture2D t;
        t.SetPixels(2, 2, std::vector<uint8_t>{r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255});
        return t;
    };
    engine::Texture2D red = picture(230, 20, 20), blue = picture(20, 40, 230);
    engine::Material sky;
    sky.shader = engine::ShaderKind::Sky;
    sky.color = Color::white();
    sky.mainTexture = &blue;
    Settings().skybox = &sky;
    const Vector3 left{-1.5f, 1, 0}, right{1.5f, 1, 0}, rounded{0, 1, 0};
    MakeShape(left, MakeMaterial(Color::white(), "Unlit"));
    materials.back().mainTexture = &red;
    MakeShape(right, MakeMaterial({0.1f, 0.8f, 0.1f}, "Unlit"));
    MakeShape(rounded, MakeMaterial({0.9f, 0.9f, 0.1f}, "Unlit"), PrimitiveType::Sphere);
    engine::platform::Image img = Draw();

    const Color l = Pixel(img, cam->WorldToScreenPoint(left)), r = Pixel(img, cam->WorldToScreenPoint(right)),
                s = Pixel(img, cam->WorldToScreenPoint(rounded)), up = Pixel(img, {5, H - 3, 0});
    EXPECT_LT(Distance(l, {230, 20, 20, 255}), 6) << "the pictured cube";
    EXPECT_LT(Distance(r, {0.1f * 255, 0.8f * 255, 0.1f * 255, 255}), 6) << "the plain cube";
    EXPECT_LT(Distance(s, {0.9f * 255, 0.9f * 255, 0.1f * 255, 255}), 6) << "the plain sphere";
    EXPECT_LT(Distance(up, {20, 40, 230, 255}), 6) << "the panorama";
}

TEST_F(RenderTest, AUniformIsFoundByItsNameWhereverTheNameIsSpelled) {
    // Two programs with the same uniforms in another order: each keeps its own locations.
    const char* vs = "#version 300 es\nuniform vec4 uA;\nuniform vec4 uB;\nvoid main() { gl_Position = uA + uB; }\n";
    const char* vs2 = "#version 300 es\nuniform vec4 uB;\nuniform vec4 uA;\nvoid main() { gl_Position = uB * 2.0 + uA; }\n";
    const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n";
    engine::ShaderProgram one("one", vs, fs), two("two", vs2, fs);
    const std::string spelled = "uB";  // the same name from a buffer of its own, not the literal
    for (engine::ShaderProgram* p : {&one, &two}) {
        const GLint a = glGetUniformLocation(p->Id(), "uA"), b = glGetUniformLocation(p->Id(), "uB");
        ASSERT_NE(a, b);
        EXPECT_EQ(p->Uniform("uA"), a);
        EXPECT_EQ(p->Uniform("uB"), b);
        EXPECT_EQ(p->Uniform(spelled.c_str()), b);
        EXPECT_EQ(p->Uniform("uA"), a);
        EXPECT_EQ(p->Uniform("uMissing"), -1);
    }
}

namespace {
// Pictures drawn far smaller than they are: fine stripes and an odd-sized plain picture.
class ShrunkPictures : public engine::OverlayLayer {
public:
    ShrunkPictures() {
        std::vector<uint8_t> stripes(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; x += 2) std::fill_n(&stripes[(y * 64 + x) * 4], 3, 0);
        striped.SetPixels(64, 64, std::move(stripes));
        std::vector<uint8_t> green(7 * 3 * 4, 255);
        for (size_t i = 0; i < green.size(); i += 4) green[i] = green[i + 2] = 0;
        odd.SetPixels(7, 3, std::move(green));
    }
    void DrawOverlay(engine::QuadBatch& batch, int, int) override {
        batch.DrawRect(&striped, {10, 10, 8, 8}, {0, 0, 1, 1}, Color::white());
        batch.DrawRect(&odd, {40, 10, 2, 1}, {0, 0, 1, 1}, Color::white());
    }
    engine::Texture2D striped, odd;
};
}  // namespace

// A picture's smaller levels hold the mean of what they cover: black and white stripes drawn at
// an eighth of their size read as an even grey, and a plain picture of odd sides keeps its colour
// at every level.
TEST_F(RenderTest, PicturesDrawnSmallShowTheMeanOfTheirPixels) {
    engine::Camera* cam = MakeCamera();
    cam->backgroundColor = {1, 0, 0};
    ShrunkPictures layer;
    rt->Get<engine::RenderWorld>().AddOverlay(&layer);
    engine::platform::Image img = Draw();
    rt->Get<engine::RenderWorld>().RemoveOverlay(&layer);
    for (int y = 11; y < 17; ++y)
        for (int x = 11; x < 17; ++x) {
            const uint8_t* p = img.At(x, H - 1 - y);
            EXPECT_NEAR(p[0], 128, 12) << x << "," << y;
            EXPECT_NEAR(p[1], 128, 12) << x << "," << y;
        }
    const uint8_t* g = img.At(40, H - 1 - 10);
    EXPECT_LT(g[0], 10);
    EXPECT_GT(g[1], 245);
}
