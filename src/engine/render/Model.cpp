/*
 * Registers the fields through which a model and its parts are read; the strings are the keys data
 * files use.
 */
#include "engine/render/Model.h"

namespace engine {

ENGINE_REGISTER_RECORD(ModelPart, "ModelPart") {
    type.Field("primitive", &ModelPart::primitive)
        .Field("position", &ModelPart::position)
        .Field("rotation", &ModelPart::rotation)
        .Field("scale", &ModelPart::scale)
        .Field("material", &ModelPart::material);
}

ENGINE_REGISTER_ASSET(Model, "Model") { type.Field("parts", &Model::parts); }

}  // namespace engine
