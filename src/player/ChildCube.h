#pragma once
// The cubes of an obstacle group: they wear the player's cube skin, and they go with the group
// when the level is cleared, also those the rider took or left behind.
#include <vector>

#include "engine/Engine.h"
#include "engine/Material.h"

class ChildCube : public engine::Behaviour {
    ENGINE_TYPE(ChildCube);

public:
    void Start() override;
    void OnDestroy() override;
    void ChangeCube(const engine::Material* mat);

    // Set in the template.
    std::vector<engine::Ref<engine::Transform>> cubes;
};
