#pragma once
// A picture for the interface: a rectangle of a texture with a pivot. A plain "<name>.png" is a
// sprite of the whole image.
#include "engine/Asset.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Sprite : public Asset {
    ENGINE_TYPE(Sprite);

public:
    const Texture2D* texture = nullptr;
    /// Pixel rectangle inside the texture (origin top-left of the image).
    Rect rect;
    /// Pivot in 0..1 of the rectangle.
    Vector2 pivot{0.5f, 0.5f};
};

/// A rectangle in a file: [x, y, width, height].
template <>
struct FieldIO<Rect, void> {
    static void Read(const Json& v, Rect& out, BuildContext& ctx) {
        if (!v.is_array() || v.size() != 4) ctx.Fail("expected [x, y, width, height]");
        for (const auto& e : v)
            if (!e.is_number()) ctx.Fail("expected [x, y, width, height] as numbers");
        out = {detail::ReadFloat(v[0], ctx), detail::ReadFloat(v[1], ctx), detail::ReadFloat(v[2], ctx),
               detail::ReadFloat(v[3], ctx)};
    }
};

}  // namespace engine
