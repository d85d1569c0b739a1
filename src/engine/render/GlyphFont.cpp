/*
 * Turns a TrueType file into glyph atlases, and strings into textured quads, with stb_truetype.
 * SetData keeps the bytes and the parsed font; Atlas bakes a sheet per pixel size on first request
 * and caches it, even from const calls; Layout decodes the text, breaks it into lines and places
 * quads from that sheet; Measure runs the same layout and keeps the size. A TextLayout only points
 * at its atlas texture, so it must not outlive the font or a later successful SetData, which drops
 * the atlases.
 */
#include "engine/render/GlyphFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

namespace engine {

// Defined here so that users of the header do not need stb_truetype.
struct GlyphFont::Info {
    stbtt_fontinfo font;
};

namespace {

// The characters the game's languages need (the shipped fonts carry no others): Latin with its
// accents, the Vietnamese letters with their tone marks, and the usual punctuation and currency signs.
struct CodeRange {
    // Both ends are included: 0x20 to 0x7E is 95 characters.
    char32_t first, last;
};
constexpr CodeRange kRanges[] = {{0x20, 0x7E},     {0xA0, 0x17F},     {0x1A0, 0x1B0},
                                 {0x1EA0, 0x1EF9}, {0x2013, 0x2026}, {0x20AC, 0x20AC}};

// The first sheet size to try; Atlas doubles it when the glyphs do not fit.
int AtlasSide(int pixelSize) { return pixelSize <= 28 ? 512 : pixelSize <= 64 ? 1024 : 2048; }

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes, or -1 for a byte that cannot start a character. For C3
        // A9, the first byte gives extra = 1 and c = 3, and the second makes it (3 << 6) | 0x29 =
        // 0xE9.
        int extra = 0;
        char32_t c = b;
        if (b >= 0x80) {
            if ((b >> 5) == 6)
                extra = 1, c = b & 0x1F;
            else if ((b >> 4) == 14)
                extra = 2, c = b & 0x0F;
            else if ((b >> 3) == 30)
                extra = 3, c = b & 0x07;
            else
                extra = -1;
        }
        // A sequence cut off by the end of the string fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2)
                ok = false;
            else
                c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            // Only one byte is skipped, so decoding picks up again at the next valid start. A
            // string ending in E2 82 yields two replacement characters.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

GlyphFont::GlyphFont() = default;
GlyphFont::~GlyphFont() = default;

bool GlyphFont::SetData(std::vector<unsigned char> ttf) {
    auto info = std::make_unique<Info>();
    // Nothing has been stored yet, so a failure leaves the previous font and its atlases in use.
    if (ttf.empty() || stbtt_InitFont(&info->font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0)
        return false;
    data_ = std::move(ttf);
    // The font info points into the bytes: set it up again on the moved buffer.
    stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    info_ = std::move(info);
    atlases_.clear();
    return true;
}

// Index 0 is TrueType's missing glyph.
bool GlyphFont::HasGlyph(char32_t c) const { return info_ && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) != 0; }

const FontAtlas& GlyphFont::Atlas(int pixelSize) const {
    // Sizes outside the range share the atlas at the nearer limit: 200 gives the one for 160.
    // Layout therefore reads the size back from the atlas.
    pixelSize = std::clamp(pixelSize, 4, 160);
    auto& slot = atlases_[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<FontAtlas>();
    FontAtlas& a = *slot;
    a.pixelSize = pixelSize;
    // The empty atlas stays cached until SetData clears the map.
    if (!info_) return a;
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    a.ascent = ascent * scale;
    a.descent = descent * scale;
    a.lineGap = gap * scale;

    // Each try starts with a blank sheet of twice the side. If even 4096 is too small, the atlas
    // keeps its metrics but has no glyphs.
    for (int side = AtlasSide(pixelSize); side <= 4096; side *= 2) {
        std::vector<unsigned char> alpha(static_cast<size_t>(side) * side);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 1, nullptr)) break;
        // Small sizes are baked at double horizontal resolution, so a glyph's atlas rectangle can
        // be wider than its quad. Quad sizes must come from the offsets, not from x0 to x1.
        stbtt_PackSetOversampling(&pc, pixelSize <= 24 ? 2 : 1, 1);
        bool ok = true;
        std::vector<std::vector<stbtt_packedchar>> packed;
        for (const CodeRange& r : kRanges) {
            packed.emplace_back(r.last - r.first + 1);
            if (!stbtt_PackFontRange(&pc, data_.data(), 0, static_cast<float>(pixelSize), static_cast<int>(r.first),
                                     static_cast<int>(packed.back().size()), packed.back().data()))
                ok = false;
        }
        stbtt_PackEnd(&pc);
        if (!ok) continue;  // did not fit: a bigger sheet
        for (size_t ri = 0; ri < std::size(kRanges); ++ri)
            for (size_t k = 0; k < packed[ri].size(); ++k) {
                char32_t c = kRanges[ri].first + static_cast<char32_t>(k);
                // Characters the font lacks are left out so that Layout shows '?' for them. The
                // space is kept for its advance.
                if (c != ' ' && !HasGlyph(c)) continue;
                const stbtt_packedchar& p = packed[ri][k];
                a.glyphs[c] = {float(p.x0), float(p.y0), float(p.x1), float(p.y1), p.xoff,
                               p.yoff,      p.xoff2,     p.yoff2,     p.xadvance};
            }
        std::vector<uint8_t> rgba(alpha.size() * 4);
        for (size_t i = 0; i < alpha.size(); ++i) {
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = alpha[i];
        }
        a.texture.SetPixels(side, side, std::move(rgba));
        a.texture.SetName(Name() + "@" + std::to_string(pixelSize));
        break;
    }
    return a;
}

TextLayout GlyphFont::Layout(std::string_view utf8, int pixelSize, const TextLayoutOptions& options) const {
    const FontAtlas& a = Atlas(pixelSize);
    TextLayout out;
    out.atlas = &a.texture;
    const std::u32string text = DecodeUtf8(utf8);
    const float scale = info_ ? stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(a.pixelSize)) : 0;
    auto glyphOf = [&](char32_t c) -> const FontAtlas::Glyph* {
        auto it = a.glyphs.find(c);
        if (it == a.glyphs.end()) it = a.glyphs.find(U'?');
        return it == a.glyphs.end() ? nullptr : &it->second;
    };
    // Kerning comes in font units and needs the scale; a next of 0 means nothing follows.
    auto advance = [&](char32_t c, char32_t next) {
        const FontAtlas::Glyph* g = glyphOf(c);
        float adv = g ? g->advance : 0;
        if (next && info_)
            adv += scale * stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(c), static_cast<int>(next));
        return adv;
    };

    // Break into lines: at newlines, and before a word that would cross the width.
    std::vector<std::u32string> lines(1);
    float lineWidth = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        if (c == U'\n') {
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        // Takes a whole word or a single space: "ab  cd" is read as "ab", two separate spaces, and
        // "cd".
        size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
        if (end == i) end = i + 1;  // a space on its own
        float w = 0;
        for (size_t k = i; k < end; ++k) w += advance(text[k], k + 1 < end ? text[k + 1] : 0);
        // The lineWidth test lets a word wider than the limit stand on its own line instead of
        // being split. With a limit of 100, a word of 60, a space of 5 and a word of 50 make 115,
        // so the second word moves down and the space before it is removed.
        if (options.maxWidth > 0 && lineWidth > 0 && lineWidth + w > options.maxWidth && text[i] != U' ') {
            while (!lines.back().empty() && lines.back().back() == U' ') lines.back().pop_back();
            lines.emplace_back();
            lineWidth = 0;
        }
        // When wrapping, leading spaces are dropped on every line but the first.
        if (!(lineWidth == 0 && text[i] == U' ' && lines.size() > 1 && options.maxWidth > 0)) {
            lines.back().append(text, i, end - i);
            lineWidth += w;
        }
        i = end;
    }

    // Descent is negative below the baseline, so subtracting it adds height. At this scale ascent
    // minus descent equals the pixel size: 20 pixels with a gap of 2 and a spacing of 1.5 gives a
    // step of 33.
    const float lineHeight = (a.ascent - a.descent + a.lineGap) * options.lineSpacing;
    const float side = static_cast<float>(std::max(1, a.texture.Width()));
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        float width = 0;
        for (size_t k = 0; k < line.size(); ++k) width += advance(line[k], k + 1 < line.size() ? line[k + 1] : 0);
        out.size.x = std::max(out.size.x, width);
        float x = 0;
        if (options.alignment == TextAlignment::Center)
            x = options.maxWidth > 0 ? (options.maxWidth - width) * 0.5f : -width * 0.5f;
        if (options.alignment == TextAlignment::Right) x = options.maxWidth > 0 ? options.maxWidth - width : -width;
        const float baseline = -a.ascent - lineHeight * static_cast<float>(li);
        for (size_t k = 0; k < line.size(); ++k) {
            const FontAtlas::Glyph* g = glyphOf(line[k]);
            // A glyph with no width in the atlas gets no quad, but the pen still advances.
            if (g && g->x1 > g->x0) {
                GlyphQuad q;
                // Only the drawn position is rounded; x keeps its fraction so that errors do not
                // add up along the line. Offsets run downwards and the layout upwards: with the
                // baseline at -15, top -10 and bottom 2 give a rectangle from y = -17, 12 high.
                q.screen = {std::round(x) + g->left, baseline - g->bottom, g->right - g->left, g->bottom - g->top};
                q.uv = {g->x0 / side, g->y0 / side, (g->x1 - g->x0) / side, (g->y1 - g->y0) / side};
                out.glyphs.push_back(q);
            }
            x += advance(line[k], k + 1 < line.size() ? line[k + 1] : 0);
        }
    }
    out.lineCount = static_cast<int>(lines.size());
    // Empty text still counts as one line and has its height.
    out.size.y = lineHeight * static_cast<float>(lines.size());
    return out;
}

Vector2 GlyphFont::Measure(std::string_view utf8, int pixelSize, const TextLayoutOptions& options) const {
    return Layout(utf8, pixelSize, options).size;
}

ENGINE_REGISTER_ASSET(GlyphFont, "GlyphFont") {}

namespace {
// Exists for its initializer, which registers the loader during static initialization.
const bool g_fontLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(GlyphFont)), [](const std::string& name) -> std::unique_ptr<Asset> {
        auto bytes = Resources::LoadBytes(name, ".ttf");
        // A missing file gives null, while one that is found but cannot be parsed throws.
        if (!bytes) return nullptr;
        auto f = std::make_unique<GlyphFont>();
        f->SetName(name);
        if (!f->SetData(std::vector<unsigned char>(bytes->begin(), bytes->end())))
            throw LoadError(name + ".ttf: not a readable TrueType font");
        return f;
    });
    return true;
}();
}  // namespace

}  // namespace engine
