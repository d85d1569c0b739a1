#pragma once
// A player of average skill, for measuring how hard a level feels: it plays through the same
// touches as the expert bot, but judges only what is on the screen, acts a reaction time after
// it has seen, aims with a drawn error, slides its finger at a finite speed and now and then
// overlooks a thing in view. It is seeded, so the same seed plays the same run again.
#include <cstdint>
#include <random>
#include <unordered_map>

#include "MotionForecast.h"

#include "engine/Runtime.h"
#include "engine/Vector2.h"

namespace engine {
class Collider;
}
class GameController;

// How the average player plays. Lengths are road units (the road is 4 wide, a cube is 1),
// times are seconds, finger speeds are in screen widths, chances are per decision.
struct HumanParams {
    float reactionMin = 0.20f;    // time from seeing to the finger acting, drawn per decision
    float reactionMax = 0.35f;    //   between these two
    float aimError = 0.30f;       // spread (standard deviation) of the error in the place aimed at
    float fingerSpeed = 1.1f;     // fastest slide of the finger, in screen widths per second
    float deadZone = 0.15f;       // closer than this to the aim the finger rests
    float regrip = 0.15f;         // lifting the finger at a screen edge and putting it down again
    float edgeMargin = 0.12f;     // how near the screen's side edges the finger goes
    float lookAhead = 13.0f;      // how far ahead still things are judged (when on the screen)
    float movingLookAhead = 15.0f;  // and moving things
    float foresight = 0.45f;      // how much of a mover's motion is foreseen
    float overlook = 0.06f;       // chance that a decision misses one thing in view
    float overlookFor = 0.7f;     // how long a missed thing stays unnoticed
};

class HumanPlayer {
public:
    explicit HumanPlayer(uint32_t seed, HumanParams params = {});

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
    MotionForecast forecast_;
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
