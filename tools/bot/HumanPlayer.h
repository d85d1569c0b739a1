#pragma once
// A human player, for measuring how hard a level feels: it plays through the same touches as
// the expert bot, but judges only what is on the screen, learns how the movers move from what it
// sees of them there, acts a reaction time after it has seen, aims with a drawn error, slides its
// finger at a finite speed and now and then overlooks a thing in view. How well it does each is
// a row of parameters (kHumanFamily). It is seeded, so the same seed plays the same run again.
#include <cstdint>
#include <random>
#include <unordered_map>

#include "SeenMotion.h"

#include "engine/Runtime.h"
#include "engine/Vector2.h"

namespace engine {
class Collider;
}
class GameController;

// How a player plays. Lengths are road units (the road is 4 wide, a cube is 1), times are
// seconds, finger speeds are in screen widths, chances are per decision.
struct HumanParams {
    float reactionMin;      // time from seeing to the finger acting, drawn per decision
    float reactionMax;      //   between these two
    float aimError;         // spread (standard deviation) of the error in the place aimed at
    float fingerSpeed;      // fastest slide of the finger, in screen widths per second
    float deadZone;         // closer than this to the aim the finger rests
    float regrip;           // lifting the finger at a screen edge and putting it down again
    float edgeMargin;       // how near the screen's side edges the finger goes
    float lookAhead;        // how far ahead still things are judged (when on the screen)
    float movingLookAhead;  // and moving things
    float foresight;        // how many seconds of a mover's motion (as learnt) are foreseen
    float overlook;         // chance that a decision misses one thing in view
    float overlookFor;      // how long a missed thing stays unnoticed
};

// The family of players the levels are measured with: one row each. The average player keeps
// the band; the slower one reacts and aims a quarter worse, the better one reacts a quarter
// faster.
struct HumanKind {
    const char* name;
    HumanParams params;
};
inline constexpr HumanKind kHumanFamily[] = {
    //            react min  max      aim     finger  dead   regrip edge   look  moving foresee overlook for
    {"average", {0.20f,     0.35f,   0.30f,  1.1f,   0.15f, 0.15f, 0.12f, 13.f, 15.f,  0.45f,  0.06f,  0.7f}},
    {"slower",  {0.25f,     0.4375f, 0.375f, 1.1f,   0.15f, 0.15f, 0.12f, 13.f, 15.f,  0.45f,  0.06f,  0.7f}},
    {"better",  {0.15f,     0.2625f, 0.30f,  1.1f,   0.15f, 0.15f, 0.12f, 13.f, 15.f,  0.45f,  0.06f,  0.7f}},
};
// The row of that name; null when the family has none.
const HumanKind* FindHuman(const char* name);

class HumanPlayer {
public:
    explicit HumanPlayer(uint32_t seed, HumanParams params = kHumanFamily[0].params);

    /// Call once after every frame; queues the touches for the next one.
    void Step(engine::Runtime& runtime);

    float Aim() const { return aim_; }
    int Decisions() const { return decisions_; }
    int Overlooked() const { return overlooked_; }

private:
    void Decide(GameController& gc, double now);
    void Slide(engine::Runtime& runtime, GameController& gc, float dt);
    bool OnScreen(const engine::Collider& c) const;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    float Normal(float spread);

    HumanParams p_;
    std::mt19937 rng_;
    void Look(GameController& gc);
    SeenMotion sight_;
    std::unordered_map<const engine::Collider*, double> unnoticedUntil_;
    double clock_ = 0;
    double nextDecision_ = 0;
    double applyAt_ = -1;    // when the pending decision reaches the finger
    float pendingAim_ = 0;
    float aim_ = 0;
    double regripUntil_ = 0;
    bool down_ = false;
    int startFrames_ = 0;
    engine::Vector2 finger_;  // pixels
    int decisions_ = 0;
    int overlooked_ = 0;
};
