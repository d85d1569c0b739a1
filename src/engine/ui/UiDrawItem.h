#pragma once
// What the renderer draws for one interface graphic: coloured, textured triangles in screen
// pixels (origin bottom-left, y up), in draw order. A texture coordinate (0, 0) is the top-left
// of the texture as stored (Texture2D keeps its top row first); a null texture is plain colour.
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;
class Graphic;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    /// The sprite's texture, a font's glyph atlas (white glyphs, coverage in alpha), or null.
    const Texture2D* texture = nullptr;
    /// The graphic's colour with its button tint and the opacity of its groups applied.
    Color color;
    /// Three vertices per triangle, in the list's own store: good until the next list is made.
    std::span<const UiVertex> triangles;
};

}  // namespace engine
