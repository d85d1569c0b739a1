#pragma once
// A rider model: it wears the player's current hat, also right after a change in the shop.
#include "data/EquipmentType.h"
#include "engine/Engine.h"

class Character : public engine::Behaviour {
    ENGINE_TYPE(Character);

public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Any change of equipment puts the current hat on again (none when the item has no model).
    void OnEquipmentChanged(Tessaly::Pendlow::EquipmentType type);

    // Set in the template.
    engine::Ref<engine::Transform> hatPoint;
    engine::Ref<engine::Transform> hat;

private:
    bool _listening = false;
};
