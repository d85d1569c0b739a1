#pragma once
// A door of a gate on a timer: it stands open for `openTime` seconds of every `period`, shifted
// by `phase`, and slides shut in between. A shut door stops the bottom `cost` cubes (they stay
// at the door); a stack no taller than that cannot pass it. The clock runs only during a run.
#include "player/TrackPiece.h"

class TimedDoor : public TrackPiece {
    ENGINE_TYPE(TimedDoor);

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    /// Whether the door will stand open `seconds` from now.
    bool OpenIn(float seconds) const;
    bool IsOpen() const { return OpenIn(0); }

    float period = 2.4f;
    float openTime = 1.2f;
    float phase = 0;
    int cost = 2;
    engine::Ref<engine::Transform> panel;  // slides aside, off the road, while open
    float openOffset = 2.0f;               // the panel's local x when open (0 shut)
    float clock = 0;

private:
    float lift_ = 0;  // 0 shut, 1 open
};
