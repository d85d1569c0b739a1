#pragma once
// The shop's 3D preview: the chosen character (wearing the chosen hat, which its own character
// component puts on) on the hat and character tabs, the chosen cube on the cube tab.
#include "core/Singleton.h"
#include "data/EquipmentType.h"
#include "engine/Blueprint.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

class CharacterSpawner : public Singleton<CharacterSpawner> {
    ENGINE_TYPE(CharacterSpawner);

public:
    engine::GameObject* CurrentCharacter() const { return currentCharacter.get(); }

    // Replaces the preview character by a copy of the template.
    void SpawnChacracter(const engine::Template* prefab);
    // Puts a copy of the template on the cube stand (the shop does it once, at its start).
    void SpawnCube(const engine::Template* prefab);
    // Re-skins the preview cube.
    void ChangeCube(const engine::Material* material);
    void OnTabChange(Tessaly::Pendlow::EquipmentType type);

    engine::Ref<engine::Transform> characterPoint;
    engine::Ref<engine::Transform> cubePoint;
    engine::Ref<engine::GameObject> currentCharacter;
    engine::Ref<engine::GameObject> currentCube;
};
