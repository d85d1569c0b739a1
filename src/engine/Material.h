#pragma once
// How a surface looks: a colour, an optional texture, an emission colour and a shading model.
// Data asset "Material" (JSON); the renderer keeps its own per-material state.
#include <string>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Material : public Asset {
    ENGINE_TYPE(Material);

public:
    Color color = Color::white();
    const Texture2D* mainTexture = nullptr;
    Color emission = Color::black();
    /// "Lit" (default), "Unlit", "Sky" (a vertical gradient from color to emission), "Transparent".
    std::string shader = "Lit";
};

}  // namespace engine
