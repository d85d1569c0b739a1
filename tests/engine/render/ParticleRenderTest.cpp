// Particles drawn as camera-facing squares: where the system is, lighter with additive blending,
// one instanced draw per picture and blend however many particles are out.
#include "engine/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using testing_support::RenderTest;

namespace {

class ParticleRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        cam = MakeCamera({0, 0, -6}, {0, 0, 0});
        cam->backgroundColor = {0.2f, 0.2f, 0.2f};
    }
    /// A still cloud of `count` particles at `position`, out at once.
    ParticleSystem& Cloud(Vector3 position, int count, Color color, bool additive, const Texture2D* texture = nullptr) {
        auto* go = GameObject::Create("Effect");
        go->transform().SetPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->radius = 0.01f;
        ps->startSize = 1.5f;
        ps->startLifetime = 10;
        ps->startColor = color;
        ps->additive = additive;
        ps->texture = texture;
        ps->Emit(count);
        return *ps;
    }
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(ParticleRenderTest, AdditiveParticlesLightenAndCoveringOnesTintWhereTheSystemIs) {
    const Vector3 left{-1.5f, 0, 0}, right{1.5f, 0, 0};
    Cloud(left, 1, Color(0.5f, 0, 0), true);
    Cloud(right, 1, Color(0, 0, 1, 1), false);
    Step(6);  // past the fade-in
    const platform::Image img = Draw();
    const Color l = Pixel(img, cam->WorldToScreenPoint(left)), r = Pixel(img, cam->WorldToScreenPoint(right));
    // Light added to the grey: more red, the grey's green untouched.
    EXPECT_GT(l.r, 51 + 80);
    EXPECT_NEAR(l.g, 51, 3);
    // A blue particle over the grey covers it.
    EXPECT_GT(r.b, 200);
    EXPECT_LT(r.r, 20);
    // Soft dots: the edge of a particle's square shows the background.
    const Vector3 edge = cam->WorldToScreenPoint(left + Vector3{0.74f, 0.74f, 0});
    EXPECT_LT(Distance(Pixel(img, edge), {51, 51, 51, 0}), 6);
    EXPECT_EQ(renderer->LastFrame().particles, 2);
}

TEST_F(ParticleRenderTest, ThousandsOfParticlesTakeOneDrawPerPictureAndBlend) {
    const Texture2D* spark = Resources::Load<Texture2D>("Effects/spark");
    ASSERT_NE(spark, nullptr);
    Cloud({0, 0, 0}, 1000, Color::white(), true, spark);
    Cloud({0, 1, 0}, 1000, Color::white(), true, spark);
    Cloud({0, -1, 0}, 1000, Color(1, 1, 1, 0.5f), false);
    Step();
    Draw();
    EXPECT_EQ(renderer->LastFrame().particles, 3000);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
}

TEST_F(ParticleRenderTest, AStoppedOrInactiveSystemDrawsNothing) {
    ParticleSystem& ps = Cloud({0, 0, 0}, 10, Color::white(), true);
    Step();
    Draw();
    EXPECT_EQ(renderer->LastFrame().particles, 10);
    ps.gameObject().SetActive(false);
    Step();
    Draw();
    EXPECT_EQ(renderer->LastFrame().particles, 0);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 0);
}

TEST_F(ParticleRenderTest, ParticlesOutOfViewAreLeftOutButFoggedOnesStay) {
    Settings().fog = true;
    Settings().fogStart = 5;
    Settings().fogEnd = 20;
    Cloud({0, 0, 0}, 3, Color::white(), true);      // in view
    Cloud({0, 0, -12}, 4, Color::white(), true);    // behind the camera
    Cloud({40, 0, 0}, 5, Color::white(), true);     // far off to the side
    Cloud({0, 0, 40}, 6, Color::white(), true);     // ahead, past the fog's end (within an effect's reach): it still blends
    Cloud({2.5f, 0, 0}, 7, Color::white(), true);   // its centre just off the right edge, its square on it
    Step(6);
    Draw();
    EXPECT_EQ(renderer->LastFrame().particles, 3 + 6 + 7);
}
