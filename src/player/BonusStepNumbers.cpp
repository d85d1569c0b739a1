/*
 * Gives each tagged step its number once, in Awake, then shows or hides the numbers by where the
 * road ends. Update does that work only when stateSeen is false, a flag Start hands to PlayState
 * and OnDestroy withdraws, so the hierarchy is not searched every frame.
 */
#include "player/BonusStepNumbers.h"

#include "core/Tag.h"
#include "level/Destination.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"
#include "player/TrackNumber.h"

ENGINE_REGISTER_COMPONENT(BonusStepNumbers, "BonusStepNumbers") {
    type.Field("height", &BonusStepNumbers::height)
        .Field("offset", &BonusStepNumbers::offset)
        .Field("rise", &BonusStepNumbers::rise)
        .Field("material", &BonusStepNumbers::material)
        .Field("backing", &BonusStepNumbers::backing);
}

void BonusStepNumbers::Awake() {
    int row = 0;
    for (engine::Transform* step : transform().Children()) {
        if (step->gameObject().Tag() != Tessaly::Pendlow::Tag::TAG_DESTINATION) continue;
        auto* number = step->gameObject().GetComponent<TrackNumber>();
        if (!number) number = step->gameObject().AddComponent<TrackNumber>();
        // Only tagged children raise row, so other children among the steps leave no gap in the
        // multipliers.
        number->text = "x" + std::to_string(PlayerController::MultiplierForRows(++row));
        number->height = height;
        // row is already counted up here: the first step adds nothing to offset, and with a rise
        // of 1 the third stands 2 higher.
        number->offset = offset + engine::Vector3{0, rise * static_cast<float>(row - 1), 0};
        number->material = material;
        number->backing = backing;
    }
}

void BonusStepNumbers::Start() { PlayState::Watch(stateSeen); }

void BonusStepNumbers::OnDestroy() { PlayState::Unwatch(stateSeen); }

void BonusStepNumbers::Update() {
    if (stateSeen) return;
    stateSeen = true;
    const Destination* finish = gameObject().GetComponentInParent<Destination>();
    if (!finish) return;
    // The road's end as a local z of this object.
    const engine::Vector3 end = finish->transform().TransformPoint({0, 0, finish->TargetOffsetZ()});
    // Goes through world space into this object's space, because the steps' local positions below
    // are measured there.
    const float endZ = transform().InverseTransformPoint(end).z;
    // A step exactly at endZ stays hidden, and a number that has popped is left as it is.
    for (engine::Transform* step : transform().Children())
        if (auto* number = step->gameObject().GetComponent<TrackNumber>())
            if (engine::Transform* glyphs = number->Glyphs())
                if (!number->Popped()) glyphs->gameObject().SetActive(step->LocalPosition().z < endZ && !number->text.empty());
}
