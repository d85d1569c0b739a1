#pragma once
// A shape made of primitives, each with its own placement and material: characters, hats and
// props. Data asset "Model" (JSON):
//   {"type": "Model", "parts": [{"primitive": "Cube", "position": [0, 1, 0], "rotation": [0, 45, 0],
//                                "scale": [1, 2, 1], "material": "Materials/Skin"}]}
#include <vector>

#include "engine/Asset.h"
#include "engine/Material.h"
#include "engine/Quaternion.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

/// One primitive of a model, placed in the model's own space.
struct ModelPart {
    ENGINE_TYPE(ModelPart);

public:
    PrimitiveType primitive = PrimitiveType::Cube;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    /// Absent: the renderer's material (the one of the mesh renderer that shows the model).
    const Material* material = nullptr;
};

class Model : public Asset {
    ENGINE_TYPE(Model);

public:
    std::vector<ModelPart> parts;
};

}  // namespace engine
