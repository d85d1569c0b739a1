/*
 * Opens and shuts a door from a clock that advances while playing. Contact costs cubes by the
 * timer's answer, not by the panel, which slides on for kLiftTime after the timer has switched.
 */
#include "player/TimedDoor.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(TimedDoor, "TimedDoor") {
    type.Base<TrackPiece>()
        .Field("period", &TimedDoor::period)
        .Field("openTime", &TimedDoor::openTime)
        .Field("phase", &TimedDoor::phase)
        .Field("cost", &TimedDoor::cost)
        .Field("panel", &TimedDoor::panel)
        .Field("openOffset", &TimedDoor::openOffset);
}

namespace {
constexpr float kLiftTime = 0.2f;    // a door takes this long to open or shut
}  // namespace

bool TimedDoor::OpenIn(float seconds) const {
    if (period <= 0) return true;
    // fmod keeps the sign of its dividend, so a negative phase is wrapped: clock 0 with phase -0.5
    // gives -0.5, then 1.9 of 2.4, which is shut.
    const float t = std::fmod(clock + seconds + phase, period);
    return (t < 0 ? t + period : t) < openTime;
}

void TimedDoor::Update() {
    if (PlayState::Is(GameState::Playing)) clock += engine::Time::deltaTime();
    const float target = IsOpen() ? 1.0f : 0.0f;
    const float step = engine::Time::deltaTime() / kLiftTime;
    // Clamping to the target stops the slide from overshooting on a long frame.
    lift_ = lift_ < target ? std::min(target, lift_ + step) : std::max(target, lift_ - step);
    if (panel) {
        engine::Vector3 p = panel->LocalPosition();
        p.x = lift_ * openOffset;
        panel->SetLocalPosition(p);
    }
}

void TimedDoor::OnTriggerEnter(engine::Collider& other) {
    PlayerController* rider = RiderOf(other);
    if (!rider || IsOpen()) return;
    PlaySound(*rider);
    rider->LoseBottomCubes(cost, true, Tessaly::Pendlow::FailReason::Door);
}
