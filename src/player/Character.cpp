/*
 * Keeps one hat instance on the model in step with the player data. OnEnable subscribes to
 * equipment changes, OnDisable unsubscribes, and Start runs the same handler once to put on the
 * first hat.
 */
#include "player/Character.h"

#include "data/DatabaseLoader.h"

ENGINE_REGISTER_COMPONENT(Character, "Character") { type.Field("hatPoint", &Character::hatPoint); }

void Character::OnEnable() {
    if (DatabaseLoader* db = DatabaseLoader::Instance()) {
        db->PlayerData()->AddListener(this, &Character::OnEquipmentChanged);
        // Set only when a subscription was really made, so OnDisable never removes one that does
        // not exist.
        _listening = true;
    }
}

void Character::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (DatabaseLoader* db = DatabaseLoader::Instance())
        db->PlayerData()->RemoveListener(this, &Character::OnEquipmentChanged);
}

void Character::Start() { OnEquipmentChanged(Tessaly::Pendlow::EquipmentType::Hat); }

void Character::OnEquipmentChanged(Tessaly::Pendlow::EquipmentType) {
    // The old hat goes before any check below, so an index out of range leaves the head bare.
    if (hat) engine::Destroy(hat->gameObject());
    hat = nullptr;
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db || !hatPoint) return;
    auto* data = db->PlayerData();
    int index = data->CurrentHat();
    if (index < 0 || index >= data->HatCount()) return;
    if (const engine::Template* prefab = data->HatItems()[index].Prefab())
        hat = &engine::Instantiate(*prefab, hatPoint.get())->transform();
}
