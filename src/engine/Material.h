#pragma once
// How a surface looks: a colour, an optional texture, an emission colour and a shading model.
// Data asset "Material" (JSON); the renderer keeps its own per-material state.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"

namespace engine {

/// How a material is shaded, named in files by its name: "Lit" (by the sun and the sky light),
/// "Unlit" (its colour as it is), "Sky" (a vertical gradient from color to emission),
/// "Transparent" (lit, blended over what is behind it).
enum class ShaderKind : uint8_t { Lit, Unlit, Sky, Transparent };

/// The kind named `name`; absent for anything else.
std::optional<ShaderKind> ParseShaderKind(std::string_view name);

template <>
struct FieldIO<ShaderKind> {
    static void Read(const Json& v, ShaderKind& out, BuildContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a shader name (Lit, Unlit, Sky, Transparent)");
        auto k = ParseShaderKind(v.get<std::string>());
        if (!k) ctx.Fail("unknown shader '" + v.get<std::string>() + "' (Lit, Unlit, Sky, Transparent)");
        out = *k;
    }
};

class Material : public Asset {
    ENGINE_TYPE(Material);

public:
    Color color = Color::white();
    const Texture2D* mainTexture = nullptr;
    Color emission = Color::black();
    ShaderKind shader = ShaderKind::Lit;
};

}  // namespace engine
