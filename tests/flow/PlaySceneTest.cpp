// The real play scene with the real first level: it loads, assembles and waits in the menu.
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "engine/LayerMask.h"
#include "engine/SceneManager.h"
#include "level/Destination.h"
#include "level/EnviromentManager.h"
#include "level/GenerateCoin.h"
#include "support/EngineTest.h"

namespace {

// Builds on EngineTest and not on PlayFixture, so no test templates stand in for the shipped ones.
class PlaySceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the scene loads, because templates name their layer.
        engine::LayerMask::SetLayerName(8, "Cube");
        engine::SceneManager::LoadScene("Play");
        Step(2);
        game = GameController::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use game without
        // checking it.
        ASSERT_TRUE(game);
    }
    GameController* game = nullptr;
};

}  // namespace

TEST_F(PlaySceneTest, FirstLevelIsAssembledWithItsPathAndFinish) {
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(game->state, GameState::None);
    ASSERT_TRUE(game->levelData && game->levelData->Segments());
    const auto& path = game->Path();
    // Also guards the indexing below: with five entries, the finish is at index 3 and the bonus at
    // index 4.
    ASSERT_GE(path.size(), 5u);
    EXPECT_EQ(path[0]->gameObject().Name(), "1");
    EXPECT_EQ(path[path.size() - 2]->gameObject().Name(), "Destination");
    EXPECT_EQ(path.back()->gameObject().Name(), "Bonus");
    // The road is placed up to, not including, the finish entry; the finish stands there.
    EXPECT_EQ(game->segmentGroup->ChildCount(), static_cast<int>(game->levelData->Segments()->size()));
    EXPECT_GT(game->cubeGroup->ChildCount(), 0);
    EXPECT_GT(game->coinGroup->ChildCount(), 0);
    // Asking the pool again returns the finish already standing in the level, though it also
    // resets its flames and coins.
    Destination* finish = ObjectPooler::Instance()->GetDestinationSegment();
    ASSERT_TRUE(finish);
    // Exact figures for the shipped finish, so a change to its gems has to be matched here.
    EXPECT_EQ(finish->rowOfGem, 15);
    EXPECT_EQ(finish->generateCoin->transform().ChildCount(), 37);
    auto* env = Tessaly::Pendlow::EnviromentManager::Instance();
    ASSERT_TRUE(env);
    EXPECT_FALSE(env->_mDercoCached.empty());
    EXPECT_TRUE(env->terrainObject && env->cloudObject);
}

TEST_F(PlaySceneTest, EveryLevelLoadsAndPlaysOnToTheNext) {
    // Counts upwards from lvl_1 and stops at the first gap: with lvl_7 absent the count is 6,
    // however many files follow, and the check for 10 fails.
    int shipped = 0;
    while (engine::Resources::FindFile("Lvl/lvl_" + std::to_string(shipped + 1), ".json")) ++shipped;
    ASSERT_GE(shipped, 10);
    // Starts at 2 because SetUp has already loaded level 1. With 12 levels the loop makes 11 moves
    // and ends on level 12.
    for (int level = 2; level <= shipped; ++level) {
        game->FinishGame(true);
        RunFor(2.1f);
        game->PlayNextLevel();
        Step();
        EXPECT_EQ(game->CurrentLevel(), level);
        EXPECT_EQ(game->Path().back()->gameObject().Name(), "Bonus");
    }
    // From the last level, the next one is the first again.
    game->PlayNextLevel();
    EXPECT_EQ(game->CurrentLevel(), 1);
}
