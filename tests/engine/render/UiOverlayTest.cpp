// The interface canvas as the renderer draws it: sprites, filled bars, labels and faded groups
// over the 3D frame, regrouped by texture without changing what overlaps what.
#include <array>
#include <deque>

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/UiOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

// An item of the given texture covering a square (its triangle kept where it does not move).
UiDrawItem Square(const Texture2D* t, float x, float y, float size = 10) {
    static std::deque<std::array<UiVertex, 3>> shapes;
    shapes.push_back({UiVertex{{x, y}, {}}, UiVertex{{x + size, y}, {}}, UiVertex{{x + size, y + size}, {}}});
    UiDrawItem item;
    item.texture = t;
    item.triangles = shapes.back();
    return item;
}

class UiOverlayTest : public RenderTest {
protected:
    // Canvas pixels are a quarter of the 1080-wide reference on the 270-wide test screen.
    static constexpr float kScale = 0.25f;

    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        MakeCamera()->backgroundColor = Color::black();
        canvas = GameObject::Create("HUD")->AddComponent<Canvas>();
    }
    /// An element whose bottom-left corner is at (x, y) screen pixels, w x h screen pixels.
    RectTransform& Element(const std::string& name, float x, float y, float w, float h, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : &canvas->transform());
        auto& r = RectTransform::Of(*go);
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta({w / kScale, h / kScale});
        r.SetAnchoredPosition({x / kScale, y / kScale});
        return r;
    }
    Image& MakeImage(const std::string& name, float x, float y, float w, float h, Color c = Color::white(),
                     Transform* parent = nullptr) {
        Image* img = Element(name, x, y, w, h, parent).gameObject().AddComponent<Image>();
        img->color = c;
        return *img;
    }
    platform::Image Frame() {
        Step();
        return Draw();
    }
    Canvas* canvas = nullptr;
};

}  // namespace

TEST(UiOverlayOrder, GroupsByTextureOnlyWhereNothingOverlaps) {
    Texture2D a, b;
    struct Case {
        const char* what;
        std::vector<UiDrawItem> items;
        std::vector<size_t> expected;
    };
    const std::vector<Case> cases = {
        {"apart: one run per texture",
         {Square(&a, 0, 0), Square(&b, 20, 0), Square(&a, 40, 0), Square(&b, 60, 0)},
         {0, 2, 1, 3}},
        {"an icon on a panel stays on it", {Square(&a, 0, 0, 50), Square(&b, 10, 10), Square(&a, 15, 15)}, {0, 1, 2}},
        {"same texture overlapping keeps its order",
         {Square(&a, 0, 0), Square(&a, 5, 5), Square(&b, 40, 0)},
         {0, 1, 2}},
        {"a later free item joins the first run",
         {Square(&a, 0, 0, 50), Square(&b, 10, 10), Square(&a, 80, 0)},
         {0, 2, 1}},
        {"plain colour is a texture of its own",
         {Square(nullptr, 0, 0), Square(&a, 20, 0), Square(nullptr, 40, 0)},
         {0, 2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(UiOverlay::BatchOrder(c.items), c.expected) << c.what;
}

TEST_F(UiOverlayTest, ImagesFilledBarsLabelsAndFadedGroupsShowOverTheScene) {
    const Sprite* coin = Resources::Load<Sprite>("UI/Icons/coin");
    ASSERT_NE(coin, nullptr);
    MakeImage("Panel", 10, 300, 120, 60, Color(0.2f, 0.4f, 1.0f));
    MakeImage("Coin", 150, 300, 60, 60).sprite = coin;
    Image& bar = MakeImage("Bar", 10, 200, 200, 30, Color(0, 1, 0));
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    RectTransform& faded = Element("Faded", 10, 120, 100, 40);
    faded.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("White", 0, 0, 100, 40, Color::white(), &faded.transform());
    Text* label = Element("Label", 10, 20, 250, 80).gameObject().AddComponent<Text>();
    label->text = "HELLO";
    label->fontSize = 200;
    const platform::Image img = Frame();

    EXPECT_LT(Distance(Pixel(img, {70, 330, 0}), {51, 102, 255, 0}), 3) << "a plain panel in its colour";
    // The coin sprite is gold in its middle and clear at its corners.
    const Color gold = Pixel(img, {180, 330, 0});
    EXPECT_GT(gold.r, 150);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_LT(Distance(Pixel(img, {151, 301, 0}), {0, 0, 0, 0}), 30) << "the sprite's transparent corner";
    // Half a bar from the left.
    EXPECT_GT(Pixel(img, {60, 215, 0}).g, 250);
    EXPECT_LT(Pixel(img, {160, 215, 0}).g, 5);
    // White at half opacity over black.
    EXPECT_NEAR(Pixel(img, {60, 140, 0}).r, 128, 3);
    // The label's glyphs: white strokes on black somewhere in its box, and black between them.
    int lit = 0, dark = 0;
    for (int y = 25; y < 95; ++y)
        for (int x = 12; x < 258; ++x) (Pixel(img, {float(x), float(y), 0}).r > 200 ? lit : dark)++;
    EXPECT_GT(lit, 300);
    EXPECT_GT(dark, lit);
    EXPECT_EQ(renderer->LastFrame().uiItems, 5);
}

TEST_F(UiOverlayTest, TheVignetteDarkensTheWorldNotTheCanvas) {
    // The vignette darkens the corners of the 3D frame, never the interface.
    QualitySettings::SetQualityLevel(2);
    Camera::main()->renderPostProcessing = true;
    // A grey sky fills the world behind the image (the vignette is worked out where the world is
    // drawn: the sky, the meshes).
    Material sky;
    sky.shader = ShaderKind::Sky;
    sky.color = sky.emission = {0.5f, 0.5f, 0.5f};
    Settings().skybox = &sky;
    MakeImage("Corner", 0, 0, 20, 20, Color(1, 0, 0));
    const platform::Image img = Frame();
    ASSERT_TRUE(renderer->LastFrame().glowAndVignette);
    EXPECT_LT(Distance(Pixel(img, {2, 2, 0}), {255, 0, 0, 0}), 2);
    EXPECT_LT(Pixel(img, {30, 2, 0}).r, 120) << "the vignette darkens the 3D corner beside it";
}

// A screen that comes after the frame's layout (a scene loaded at the end of a frame) is drawn
// laid out, never with its elements piled where they were made.
TEST_F(UiOverlayTest, ACanvasMadeAfterTheFramesLayoutIsDrawnLaidOut) {
    Step();
    auto* late = GameObject::Create("Menu")->AddComponent<Canvas>();
    MakeImage("Corner", 0, 0, 20, 20, Color(1, 0, 0), &late->transform());
    const platform::Image img = Draw();
    EXPECT_LT(Distance(Pixel(img, {5, 5, 0}), {255, 0, 0, 0}), 2);
    EXPECT_LT(Pixel(img, {40, 40, 0}).r, 10) << "at the canvas's scale: 20 pixels across";
    EXPECT_LT(Pixel(img, {float(W) / 2, float(H) / 2, 0}).r, 10) << "nothing in the middle";
}

TEST_F(UiOverlayTest, ManyIconsOfFewPicturesTakeAFewDrawCalls) {
    const Sprite* coin = Resources::Load<Sprite>("UI/Icons/coin");
    const Sprite* gem = Resources::Load<Sprite>("UI/Icons/gem");
    ASSERT_TRUE(coin && gem);
    // A grid of alternating coin and gem cells, each with a count label: three textures.
    for (int i = 0; i < 60; ++i) {
        const float x = float(i % 6) * 44, y = float(i / 6) * 46;
        MakeImage("Cell", x, y, 30, 30).sprite = i % 2 ? gem : coin;
        Text* t = Element("Count", x, y + 30, 40, 14).gameObject().AddComponent<Text>();
        t->text = std::to_string(i);
        t->fontSize = 40;
    }
    Frame();
    EXPECT_EQ(renderer->LastFrame().uiItems, 120);
    EXPECT_LE(renderer->LastFrame().drawCalls, 3);
}
