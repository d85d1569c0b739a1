#pragma once
// The autoplay bot: plays the level now on the road through the same touches a player makes. It
// taps to start, then every frame reads what lies ahead of the rider (wall columns and their
// holes, single blocks, traps, hills, loose cubes, coins), picks the lateral place on the road
// that keeps the run alive with the most cubes, and drags the finger toward it. Moving traps and
// circling blocks are judged where they will be when the rider gets there (MotionForecast); the
// judging itself is RoadJudge's, which the human model shares.
#include <vector>

#include "MotionForecast.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"

class GameController;

class AutoplayBot {
public:
    // One touch the bot sent, as the input system took it.
    struct SentTouch {
        enum class Kind { Down, Move, Up } kind = Kind::Down;
        int finger = 0;
        engine::Vector2 position;
        // Sends it again (a recorded run replayed without the bot).
        void Send(engine::InputSystem& input) const;
    };

    // How far ahead (in road units) the bot looks; about two thirds of a second at normal speed.
    static constexpr float LookAhead = 11.0f;
    // Moving things are followed further: there must be time to wait for the gap on the side.
    static constexpr float MovingLookAhead = 16.0f;

    /// Call once after every frame; queues the touches for the next one.
    void Step(engine::Runtime& runtime);

    /// The lateral place the bot last chose (road units from the path, right positive).
    float Target() const { return target_; }
    int TouchesSent() const { return touches_; }
    /// When set, every touch the bot sends is also appended here (nullptr: none kept).
    void KeepTouches(std::vector<SentTouch>* log) { log_ = log; }

private:
    float ChooseTarget();
    void Drag(engine::Runtime& runtime, float current);
    void Send(engine::InputSystem& input, SentTouch::Kind kind);

    bool down_ = false;
    engine::Vector2 finger_{540, 600};
    float target_ = 0;
    int touches_ = 0;
    int waitFrames_ = 0;
    int startFrames_ = 0;
    MotionForecast forecast_;
    std::vector<SentTouch>* log_ = nullptr;
};
