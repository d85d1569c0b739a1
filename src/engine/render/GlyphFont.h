#pragma once
// A TrueType font baked into glyph atlases per pixel size, with the layout of a string into
// textured quads (lines, word wrap, alignment) for the renderer's own overlays (QuadBatch).
// Interface labels use engine::Font (engine/ui/Font.h), which measures and lays out for the canvas.
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextLayoutOptions {
    /// Wrap lines at word boundaries to this width in pixels; 0 never wraps.
    float maxWidth = 0;
    /// Within [0, maxWidth] (or about x = 0 when there is no width).
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
};

struct GlyphQuad {
    Rect screen;  ///< pixels from the layout's top-left corner, y up (so y is negative)
    Rect uv;      ///< in the atlas, 0..1 from its top-left
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    /// The widest line and the height of all lines.
    Vector2 size;
    int lineCount = 0;
    const Texture2D* atlas = nullptr;
};

/// The glyphs of one pixel size, white with coverage in alpha.
struct FontAtlas {
    struct Glyph {
        float x0, y0, x1, y1;            ///< atlas pixels
        float left, top, right, bottom;  ///< quad offsets from the pen, y down
        float advance;
    };
    Texture2D texture;
    std::unordered_map<char32_t, Glyph> glyphs;
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;
};

class GlyphFont : public Asset {
    ENGINE_TYPE(GlyphFont);

public:
    GlyphFont();
    ~GlyphFont() override;
    /// Takes the bytes of a TrueType file; false if they are not a usable font.
    bool SetData(std::vector<unsigned char> ttf);

    /// The atlas of a pixel size (4 to 160), baked on first use.
    const FontAtlas& Atlas(int pixelSize) const;
    TextLayout Layout(std::string_view utf8, int pixelSize, const TextLayoutOptions& options = {}) const;
    /// Width and height of the laid-out text.
    Vector2 Measure(std::string_view utf8, int pixelSize, const TextLayoutOptions& options = {}) const;

    /// Whether the font has a glyph for the character (others show as '?').
    bool HasGlyph(char32_t c) const;

private:
    struct Info;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    mutable std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

/// The characters of a UTF-8 string; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
