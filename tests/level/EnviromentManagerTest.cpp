// The environment around the road: full generations, decor moved, hidden or extended between
// them, and the substitute decor of a level that names none.
#include "flow/PlayFixture.h"
#include "engine/Debug.h"
#include "engine/Random.h"

using Tessaly::Pendlow::PrefabData;

namespace {

// Tests drive the manager of a bare scene and look at its decor cache, where slot i belongs to
// spot i.
class EnviromentManagerTest : public testing_support::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeScene(false);
        // With a single sky in the list, a test can name the material that the scene must end up
        // with.
        sky = engine::Resources::Load<engine::Material>("Materials/Red");
        enviromentManager->skyboxList = {{sky, engine::Color{0.1f, 0.2f, 0.3f, 1}}};
    }
    // Makes n spots 20 units apart along z, starting at 0. Giving each call its own x lets a test
    // tell which update last placed a piece.
    static std::optional<std::vector<PrefabData>> Spots(int n, float x = 10) {
        std::vector<PrefabData> spots(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) spots[static_cast<std::size_t>(i)].position = {x, 0, 20.0f * static_cast<float>(i)};
        return spots;
    }
    // Counts the pieces switched on; hidden ones stay in the cache, so its size alone does not
    // tell what is shown.
    int Shown() const {
        int n = 0;
        for (const auto& d : enviromentManager->_mDercoCached) n += d && d->gameObject().ActiveSelf();
        return n;
    }
    const engine::Material* sky = nullptr;
};

}  // namespace

// Without a decor list, piece i stands at z = 60 × (i + 1), starting on the left: x is -30, 30,
// -30, 30.
TEST_F(EnviromentManagerTest, LevelWithoutDecorGetsFourDefaultPiecesOnAlternateSides) {
    enviromentManager->GenerateEnviroment(nullptr, std::nullopt);
    EXPECT_TRUE(engine::Debug::Contains("Random enviroment"));
    const auto& decor = enviromentManager->_mDercoCached;
    ASSERT_EQ(decor.size(), 4u);
    const float expected[4][2] = {{-30, 60}, {30, 120}, {-30, 180}, {30, 240}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(decor[i]->Position().x, expected[i][0]);
        EXPECT_FLOAT_EQ(decor[i]->Position().y, 2);  // the template's own height
        EXPECT_FLOAT_EQ(decor[i]->Position().z, expected[i][1]);
    }
    // The substitutes do not count as a drawn template, so the index remembered for the next
    // generation stays at -1.
    EXPECT_EQ(enviromentManager->lastDercoIndex, -1);
    EXPECT_EQ(enviromentManager->terrainObject->gameObject().Name(), "Terrain");
    // A null environment falls back to grass, which also supplies the terrain checked above.
    EXPECT_EQ(enviromentManager->lastEnviroment, "Env/Grass");
    EXPECT_EQ(enviromentManager->gameObject().GetScene()->Settings().skybox, sky);
    EXPECT_TRUE(enviromentManager->cloudObject);
}

// One cache goes through 10, 6, 10 and 12 spots and then none, so each step depends on what the
// step before left behind.
TEST_F(EnviromentManagerTest, DecorIsMovedHiddenShownAgainAndExtended) {
    enviromentManager->GenerateEnviroment(nullptr, Spots(10));
    // Kept to show later that pieces added by an update come from the same template as the first
    // ones.
    const std::string made = enviromentManager->_mDercoCached[0]->gameObject().Name();
    enviromentManager->UpdateDercoPosition(nullptr, Spots(6, -10));
    EXPECT_EQ(Shown(), 6);
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[5]->Position().x, -10);
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[5]->Position().y, 2);
    // Piece 9 has no spot among the six: it is switched off where it stood, at the x of the full
    // generation.
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[9]->Position().x, 10);
    enviromentManager->UpdateDercoPosition(nullptr, Spots(10, -5));
    EXPECT_EQ(Shown(), 10);
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[9]->Position().x, -5);
    enviromentManager->UpdateDercoPosition(nullptr, Spots(12, 4));
    // Ten pieces are reused and two are made; the last one stands at z = 11 × 20 = 220.
    ASSERT_EQ(enviromentManager->_mDercoCached.size(), 12u);
    EXPECT_EQ(enviromentManager->_mDercoCached[11]->gameObject().Name(), made);
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[11]->Position().z, 220);
    // An absent list is not an empty one: it hides nothing and moves nothing, so x is still 4 from
    // the update before.
    enviromentManager->UpdateDercoPosition(nullptr, std::nullopt);
    EXPECT_EQ(Shown(), 12);
    EXPECT_FLOAT_EQ(enviromentManager->_mDercoCached[0]->Position().x, 4);
}

// The template of the last generation must be left out of the next draw. Twenty seeds are tried
// because a single one could differ by luck.
TEST_F(EnviromentManagerTest, TwoGenerationsInARowUseDifferentTemplates) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        enviromentManager->GenerateEnviroment(nullptr, Spots(2));
        const int first = enviromentManager->lastDercoIndex;
        enviromentManager->GenerateEnviroment(nullptr, Spots(2));
        EXPECT_NE(enviromentManager->lastDercoIndex, first) << seed;
    }
    // The frame lets replaced objects go before the children are counted; after forty generations
    // just the last one's objects may remain.
    Step();
    EXPECT_EQ(enviromentManager->transform().ChildCount(), 2 + 1 + 1);  // decor, cloud, terrain
}

// Null and Grass mean the same environment, so the terrain object itself is kept, not replaced by
// an equal one.
TEST_F(EnviromentManagerTest, TerrainChangesOnlyWithTheEnvironment) {
    enviromentManager->GenerateEnviroment(nullptr, Spots(1));
    engine::Ref<engine::Transform> grass = enviromentManager->terrainObject;
    enviromentManager->GenerateEnviroment(Env("Grass"), Spots(1));
    EXPECT_EQ(enviromentManager->terrainObject, grass);
    enviromentManager->GenerateEnviroment(Env("Sand"), Spots(1));
    Step();
    // The reference turns false once the old terrain is destroyed, which is why a frame is stepped
    // first.
    EXPECT_FALSE(grass);
    EXPECT_EQ(enviromentManager->terrainObject->gameObject().Name(), "Desert");
    // The decor follows the environment too: its templates are now those of the sand.
    EXPECT_EQ(enviromentManager->_mDercoCached[0]->gameObject().Name().substr(0, 4), "Rock");
}
