#include "player/Conveyor.h"

#include <cmath>

#include "engine/Time.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"

ENGINE_REGISTER_COMPONENT(Conveyor, "Conveyor") {
    type.Base<TrackPiece>().Field("push", &Conveyor::push).Field("arrows", &Conveyor::arrows);
}

void Conveyor::OnTriggerEnter(engine::Collider& other) {
    if (PlayerController* r = RiderOf(other)) {
        rider = r;
        PlaySound(*r);
    }
}

void Conveyor::OnTriggerExit(engine::Collider& other) {
    if (RiderOf(other)) rider = nullptr;
}

void Conveyor::Update() {
    if (!PlayState::Is(GameState::Playing)) return;
    const float dt = engine::Time::deltaTime();
    if (arrows) {
        // One chevron spacing (1 unit) per loop, so the belt seems to run for ever.
        run_ = std::fmod(run_ + push * 0.5f * dt, 1.0f);
        engine::Vector3 p = arrows->LocalPosition();
        p.x = run_;
        arrows->SetLocalPosition(p);
    }
    if (!rider) return;
    // The belt's right as the rider's right: a belt may lie turned on the road.
    const engine::Vector3 right = transform().Right();
    const engine::Vector3 riderRight = rider->transform().Right();
    rider->Drift(push * dt * (right.x * riderRight.x + right.z * riderRight.z));
}
