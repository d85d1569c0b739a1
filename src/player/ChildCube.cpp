#include "player/ChildCube.h"

#include "data/DatabaseLoader.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(ChildCube, "ChildCube") { type.Field("cubes", &ChildCube::cubes); }

void ChildCube::Start() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db) return;
    auto* data = db->PlayerData();
    int index = data->CurrentCube();
    if (index >= 0 && index < data->CubeCount()) ChangeCube(data->CubeItems()[index].Material());
}

void ChildCube::OnDestroy() {
    // Cubes still in the group go with it; the others are ours to clean up, not the pool's.
    for (auto it = cubes.rbegin(); it != cubes.rend(); ++it)
        if (engine::Transform* cube = it->get(); cube && !cube->IsChildOf(transform()))
            engine::Destroy(cube->gameObject());
}

void ChildCube::ChangeCube(const engine::Material* mat) {
    for (const auto& cube : cubes)
        if (cube)
            if (auto* mr = cube->GetComponent<engine::MeshRenderer>()) mr->SetMaterial(mat);
}
