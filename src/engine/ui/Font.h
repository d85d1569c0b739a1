#pragma once
// A TrueType or OpenType font loaded from "<name>.ttf" or "<name>.otf" in the resources (the
// game ships DejaVu Sans as "Fonts/DejaVuSans" and "Fonts/DejaVuSans-Bold", and for Japanese,
// Korean and Chinese the Noto Sans CJK fonts that "Fonts/Languages" names in their place). It
// measures text for layout and, on first use by the renderer, bakes a glyph atlas of every
// character the file has (the files are cut to the characters the game shows).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Texture2D.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Font : public Asset {
public:
    /// The font a text label uses when none is set.
    static const Font* Default();
    /// The font that draws a label set in `font` in the current language: the one the
    /// "Fonts/Languages" table names in its place for the language ({"ja": {"Fonts/DejaVuSans":
    /// "Fonts/NotoSansCJKjp-Regular", ...}}), else `font` itself (also when that one is missing).
    static const Font* InLanguage(const Font* font);
    /// Unicode code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view text);
    /// The code point that starts at byte `i`, moving `i` past it (i < text.size()).
    static char32_t NextCodePoint(std::string_view text, size_t& i);

    Font();
    ~Font() override;
    /// Reads a TrueType file's bytes; false if they are not a font.
    bool Load(std::string bytes);

    /// Distances for a font size in interface units (the size of the em square).
    float Ascent(float size) const;
    float Descent(float size) const;  ///< negative: below the baseline
    float LineHeight(float size) const;
    /// Advance from one character to the next, kerning included (next 0: no kerning).
    float Advance(char32_t c, char32_t next, float size) const;
    float MeasureWidth(std::string_view utf8, float size) const;
    /// Calls fn(c, advance) for each character of the text in turn, its kerning with the next
    /// one included; nothing is stored.
    template <class Fn>
    void ForEachAdvance(std::string_view utf8, float size, Fn&& fn) const {
        if (utf8.empty()) return;
        size_t i = 0;
        char32_t c = NextCodePoint(utf8, i);
        while (true) {
            const bool last = i >= utf8.size();
            const char32_t next = last ? 0 : NextCodePoint(utf8, i);
            fn(c, Advance(c, next, size));
            if (last) return;
            c = next;
        }
    }
    bool HasGlyph(char32_t c) const;
    /// Whether the atlas draws the character's own glyph (not the missing-glyph box).
    bool InAtlas(char32_t c) const;

    /// The glyph atlas (one coverage byte a pixel, drawn as white), baked on first call, as
    /// small as the font's glyphs allow.
    const Texture2D* AtlasTexture() const;
    /// Appends the two triangles of a glyph whose pen is at (x, baseline); characters outside
    /// the atlas draw nothing.
    void AppendGlyph(char32_t c, float x, float baseline, float size, std::vector<UiVertex>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
