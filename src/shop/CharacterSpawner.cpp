/*
 * Fills two stands in the shop preview and shows one at a time. The spawn calls place copies under
 * characterPoint and cubePoint, and OnTabChange switches these parent objects rather than the
 * copies, so a preview can be replaced while its stand is hidden.
 */
#include "shop/CharacterSpawner.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

using Tessaly::Pendlow::EquipmentType;

ENGINE_REGISTER_COMPONENT(CharacterSpawner, "CharacterSpawner") {
    type.Field("characterPoint", &CharacterSpawner::characterPoint)
        .Field("cubePoint", &CharacterSpawner::cubePoint)
        .Field("currentCharacter", &CharacterSpawner::currentCharacter)
        .Field("currentCube", &CharacterSpawner::currentCube);
}

void CharacterSpawner::SpawnChacracter(const engine::Template* prefab) {
    // The old character goes before the template is checked, so a null template empties the stand.
    if (currentCharacter) engine::Destroy(currentCharacter.get());
    currentCharacter = nullptr;
    if (!prefab || !characterPoint) return;
    currentCharacter = engine::Instantiate(*prefab, characterPoint.get());
}

void CharacterSpawner::SpawnCube(const engine::Template* prefab) {
    if (!prefab || !cubePoint) return;
    engine::GameObject* cube = engine::Instantiate(*prefab, cubePoint.get());
    // Clears any offset and rotation of the template, so the cube sits exactly on its stand.
    cube->transform().SetLocalPosition({0, 0, 0});
    cube->transform().SetLocalRotation(engine::Quaternion::identity());
    currentCube = cube;
}

void CharacterSpawner::ChangeCube(const engine::Material* material) {
    if (!currentCube) return;
    if (auto* mesh = currentCube->GetComponentInChildren<engine::MeshRenderer>(true)) mesh->SetMaterial(material);
}

void CharacterSpawner::OnTabChange(EquipmentType type) {
    bool showCube;
    switch (type) {
        case EquipmentType::Hat:
        case EquipmentType::Cloth:
            showCube = false;
            break;
        case EquipmentType::Cube:
            showCube = true;
            break;
        default:
            // Other equipment types leave both stands as they were.
            return;
    }
    if (characterPoint) characterPoint->gameObject().SetActive(!showCube);
    if (cubePoint) cubePoint->gameObject().SetActive(showCube);
}
