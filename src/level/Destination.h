#pragma once
// The finish segment: the finish line with its flames and sound, and beyond it the bonus road,
// whose length (and number of gem rows) grows with the player's coin-bonus upgrade. Made once
// by the object pool and moved to the end of every level.
#include "engine/Engine.h"

namespace engine {
class AudioSource;
}
class GenerateCoin;

class Destination : public engine::Behaviour {
    ENGINE_TYPE(Destination);

public:
    // How far beyond the segment's origin, along its forward direction, the bonus road ends.
    float TargetOffsetZ() const;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Lengthens the bonus road to the player's coin-bonus level (it never shrinks) and answers
    // where the road now ends, in world space.
    engine::Vector3 UpdateBonusLength();
    // Ready for another run: flames out, every gem back.
    void Reset();

    // Set in the template.
    engine::Ref<engine::Transform> flameGroup;
    engine::Ref<engine::Transform> bonusRoad;
    engine::Ref<engine::Transform> target;
    int startGemRow = 15;
    engine::Ref<GenerateCoin> generateCoin;
    engine::Ref<engine::AudioSource> audioSource;

    float targetOriginalZ = 0;
    int rowOfGem = 0;
};
