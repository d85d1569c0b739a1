/*
 * Runs the finish segment: the player's entry into the trigger lights the flames and plays the
 * sound, and Reset undoes the show for the next run. UpdateBonusLength turns the player's
 * coin-bonus level into gem rows and a road length, then moves the target, which marks the road's
 * end. Awake does this once, and later calls pick up upgrades bought since.
 */
#include "level/Destination.h"

#include "core/Tag.h"
#include "data/DatabaseLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "level/GenerateCoin.h"

ENGINE_REGISTER_COMPONENT(Destination, "Destination") {
    type.Field("flameGroup", &Destination::flameGroup)
        .Field("bonusRoad", &Destination::bonusRoad)
        .Field("target", &Destination::target)
        .Field("startGemRow", &Destination::startGemRow)
        .Field("generateCoin", &Destination::generateCoin)
        .Field("audioSource", &Destination::audioSource);
}

float Destination::TargetOffsetZ() const { return target ? target->LocalPosition().z : 0; }

void Destination::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // Must be read before UpdateBonusLength moves the target, since each later length is added to
    // this starting offset.
    targetOriginalZ = TargetOffsetZ();
    UpdateBonusLength();
}

void Destination::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tessaly::Pendlow::Tag::TAG_PLAYER)) return;
    if (flameGroup) flameGroup->gameObject().SetActive(true);
    if (audioSource) audioSource->Play();
}

engine::Vector3 Destination::UpdateBonusLength() {
    int coinBonusLevel = 1;
    if (DatabaseLoader* store = DatabaseLoader::Instance())
        if (auto* data = store->PlayerData()) coinBonusLevel = data->CoinBonusLevel();
    // With 15 starting rows, level 1 gives 15 rows and a length of 32, and level 3 gives 19 rows
    // and a length of 40. Without player data level 1 is assumed.
    rowOfGem = startGemRow + 2 * coinBonusLevel - 2;
    const float length = 2.0f * static_cast<float>(rowOfGem) + 2.0f;
    // Work is done only when the road has to grow by more than half a unit, so repeated calls at
    // the same level do not generate the gems again.
    if (target && target->LocalPosition().z < length + targetOriginalZ - 0.5f) {
        if (bonusRoad) bonusRoad->SetLocalScale({1, 1, length + 1});
        target->SetLocalPosition({0, 0, length + targetOriginalZ});
        if (generateCoin) generateCoin->Generate(rowOfGem);
    }
    return target ? target->Position() : transform().Position();
}

void Destination::Reset() {
    if (flameGroup) flameGroup->gameObject().SetActive(false);
    if (generateCoin && generateCoin->IsGenerated()) generateCoin->ShowAllCoin();
}
