/*
 * Plays the game by sending one simulated finger through the input system. Each Step reads the
 * game state, then presses, waits, releases or drags towards the position RoadJudge picks. The
 * finger's position and whether it is down persist between frames, so they must change together
 * with the events sent.
 */
#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "RoadJudge.h"

#include "engine/Input.h"
#include "flow/GameController.h"
#include "player/PlayerController.h"

namespace {

constexpr float kFingerMargin = 150.0f;  // lift and put the finger down again near the edges
constexpr float kMaxDragPerFrame = 60.0f;

}  // namespace

void AutoplayBot::Step(engine::Runtime& runtime) {
    auto& input = runtime.Get<engine::InputSystem>();
    GameController* gc = GameController::Instance();
    PlayerController* player = gc ? gc->player.get() : nullptr;
    if (!gc || !player) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (gc->state == GameState::Finish) forecast_.Clear();  // the next run's sliders are new
    if (gc->state == GameState::None) RoadJudge::ObserveMovers(*gc, forecast_);
    // This comes before the press below, so the bot lifts its finger on finishing and does not
    // press again in that state.
    if (gc->state == GameState::Finish) {
        if (down_) Send(input, SentTouch::Kind::Up);
        down_ = false;
        return;
    }
    if (!down_) {
        finger_ = {540, 600};
        Send(input, SentTouch::Kind::Down);
        down_ = true;
        ++touches_;
        startFrames_ = 0;
        return;
    }
    if (gc->state == GameState::None) {
        // The tap did not start the run (something of the interface is in the way): lift and retry.
        if (++startFrames_ > 30) {
            // Reached on the 31st frame of holding without a start; the next press follows after
            // ten idle frames.
            Send(input, SentTouch::Kind::Up);
            down_ = false;
            waitFrames_ = 10;
        }
        return;
    }
    float current = player->transform().LocalPosition().x;
    target_ = ChooseTarget();
    Drag(runtime, current);
}

void AutoplayBot::Drag(engine::Runtime& runtime, float current) {
    auto& input = runtime.Get<engine::InputSystem>();
    GameController* gc = GameController::Instance();
    const float perPixel = gc->player->SteeringPerPixel();
    if (perPixel <= 0) return;
    // Converts the remaining road distance to pixels: a gap of 1 at 0.01 per pixel asks for 100
    // and is cut to 60.
    float px = std::clamp((target_ - current) / perPixel, -kMaxDragPerFrame, kMaxDragPerFrame);
    if (std::abs(px) < 1.0f) return;
    float next = finger_.x + px;
    if (next < kFingerMargin || next > 1080 - kFingerMargin) {
        // finger_ still holds the last position sent, so the finger lifts there without a jump.
        Send(input, SentTouch::Kind::Up);
        down_ = false;
        return;  // down again at the middle on the next frame
    }
    finger_.x = next;
    Send(input, SentTouch::Kind::Move);
}

void AutoplayBot::SentTouch::Send(engine::InputSystem& input) const {
    switch (kind) {
        case Kind::Down: input.FingerDown(finger, position); break;
        case Kind::Move: input.FingerMove(finger, position); break;
        case Kind::Up: input.FingerUp(finger, position); break;
    }
}

void AutoplayBot::Send(engine::InputSystem& input, SentTouch::Kind kind) {
    // Reads finger_, so callers must update it first. The same record is sent and logged, which
    // keeps the log identical to the input.
    const SentTouch touch{kind, 0, finger_};
    touch.Send(input);
    if (log_) log_->push_back(touch);
}

float AutoplayBot::ChooseTarget() {
    GameController* gc = GameController::Instance();
    RoadSight sight;
    sight.lookAhead = LookAhead;
    sight.movingLookAhead = MovingLookAhead;
    // Derived from the limit Drag applies, so changing that constant also changes what the judge
    // thinks is reachable. At 0.01 per pixel this is 60 * 30 * 0.01 = 18.
    sight.lateralSpeed = kMaxDragPerFrame * 30.0f * gc->player->SteeringPerPixel();  // allowing for re-grips
    return RoadJudge::ChooseTarget(*gc, sight, forecast_);
}
