// The rider in the real play scene, headless, on level 2 (its first wall of columns takes one cube
// in its low columns and two at the right edge): the bot's run wins, a scripted steer to the
// right that passes every cube by meets the wall with one cube and ends the run there, and the
// same touches played twice end in the same state.
#include <gtest/gtest.h>

#include "AutoplayBot.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "flow/GameController.h"
#include "integration/LevelRun.h"
#include "LevelPlay.h"
#include "player/PlayerController.h"
#include "player/PlayerEffectManager.h"

using testing_support::LevelRunResult;
using testing_support::PlayLevel;

namespace {

constexpr int kWallLevel = 2;
constexpr float kWallZ = 75;

// Touch down at the middle, drag 100 px right (1.5 units at the default intensity) and hold.
testing_support::LevelDriver SteerRight() {
    return [step = 0](engine::Runtime& rt, double) mutable {
        auto& input = rt.Get<engine::InputSystem>();
        if (step == 0) input.FingerDown(0, {540, 600});
        if (step == 30) input.FingerMove(0, {590, 600});
        if (step == 31) input.FingerMove(0, {640, 600});
        ++step;
    };
}

LevelRunResult BotRun() {
    AutoplayBot bot;
    return PlayLevel(kWallLevel, [&](engine::Runtime& rt, double) { bot.Step(rt); });
}

void ExpectSameEnd(const LevelRunResult& a, const LevelRunResult& b) {
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.multiplier, b.multiplier);
    EXPECT_EQ(a.stack, b.stack);
    EXPECT_EQ(a.riderPosition.x, b.riderPosition.x);
    EXPECT_EQ(a.riderPosition.y, b.riderPosition.y);
    EXPECT_EQ(a.riderPosition.z, b.riderPosition.z);
    EXPECT_EQ(a.riderOffset, b.riderOffset);
    EXPECT_EQ(a.runSeconds, b.runSeconds);
}

TEST(RiderRun, TheBotThroughTheLowColumnWinsWithCoinsAndAMultiplier) {
    LevelRunResult run = BotRun();
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.won);
    EXPECT_GT(run.coins, 0);
    EXPECT_GE(run.multiplier, 1);
    EXPECT_GT(run.riderPosition.z, 250) << "the run ends past the last wall, at the finish";
}

TEST(RiderRun, SteeringIntoATallColumnLosesAtTheWall) {
    LevelRunResult run = PlayLevel(kWallLevel, SteerRight());
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.won);
    EXPECT_NEAR(run.riderOffset, 1.5f, 1e-4f);
    EXPECT_NEAR(run.riderPosition.z, kWallZ, 1.5f) << "the run ends where the wall stands";
}

TEST(RiderRun, TheSameTouchesTwiceEndTheSame) {
    ExpectSameEnd(PlayLevel(kWallLevel, SteerRight()), PlayLevel(kWallLevel, SteerRight()));
    ExpectSameEnd(BotRun(), BotRun());
}

// Play Again carries nothing of the first run over: the bot's touches of a first play, made again
// frame for frame on Play Again, and the run started by a tap at the same place against the fixed
// steps (the rider's contacts are found on them), give the same run, frame for frame, to the end.
TEST(RiderRun, PlayAgainWithTheFirstPlaysTouchesRidesTheSameRun) {
    struct Seen {
        engine::Vector3 rider;
        size_t stack = 0;
        bool operator==(const Seen&) const = default;
    };
    std::vector<std::vector<AutoplayBot::SentTouch>> touches;
    std::vector<Seen> seen[2];
    double tapCarry = -1;
    AutoplayBot bot[2];
    const int ended = levelplay::PlayLevelAgain(8, 1, [&](engine::Runtime& rt, int run) {
        const GameController* game = GameController::Instance();
        const bool playing = game->state == GameState::Playing;
        if (playing) seen[run].push_back({game->player->transform().Position(), game->player->CubeStack().size()});
        std::vector<AutoplayBot::SentTouch> sent;
        if (run == 0) {
            if (playing) touches.emplace_back();
            bot[0].KeepTouches(playing ? &touches.back() : &sent);
            bot[0].Step(rt);
            for (const AutoplayBot::SentTouch& t : sent)
                if (t.kind == AutoplayBot::SentTouch::Kind::Down) tapCarry = rt.FixedStepCarry();
        } else if (!playing && seen[1].empty()) {
            if (std::abs(rt.FixedStepCarry() - tapCarry) < rt.FixedDeltaTime() / 20) bot[1].Step(rt);
        } else if (playing && seen[1].size() <= touches.size()) {
            for (const AutoplayBot::SentTouch& t : touches[seen[1].size() - 1]) t.Send(rt.Get<engine::InputSystem>());
        }
    });
    ASSERT_EQ(ended, 2);
    ASSERT_GT(seen[0].size(), 100u);
    ASSERT_EQ(seen[1].size(), seen[0].size());
    for (size_t i = 0; i < seen[0].size(); ++i) ASSERT_TRUE(seen[1][i] == seen[0][i]) << "frame " << i << " of play";
}

// Hits, splashes and falls are presentation only: the bot's run of a level of walls and blocks and
// of a level of lava and holes ends the same, down to the game's random numbers, with them or not.
TEST(RiderRun, HitEffectsChangeNothingInTheRun) {
    struct Seen {
        uint64_t draws = 0;
        int particles = 0;
    };
    auto run = [](int level, bool effects, Seen& seen) {
        AutoplayBot bot;
        return PlayLevel(level, [&](engine::Runtime& rt, double) {
            PlayerController* p = GameController::Instance()->player.get();
            auto* fx = p->GetComponent<PlayerEffectManager>();
            fx->hitEffects = effects;
            for (auto* ps : {fx->hitEffect.get(), fx->splashEffect.get(), fx->fallEffect.get()})
                seen.particles = std::max(seen.particles, ps->ParticleCount());
            seen.draws = engine::Random::DrawCount();
            bot.Step(rt);
        });
    };
    for (int level : {2, 4}) {  // walls and blocks; lava and holes (both placed by hand)
        SCOPED_TRACE(level);
        Seen on, off;
        // The first run of a level in a process draws a few numbers more than the runs after it
        // (state kept from run to run), so one run goes first and the pair compared follow it.
        Seen warm;
        run(level, true, warm);
        LevelRunResult with = run(level, true, on), without = run(level, false, off);
        ASSERT_TRUE(with.finished);
        EXPECT_GT(on.particles, 0) << "the level hits, splashes or falls";
        EXPECT_EQ(off.particles, 0);
        ExpectSameEnd(with, without);
        EXPECT_EQ(on.draws, off.draws);
    }
}

}  // namespace
