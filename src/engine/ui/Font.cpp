#include "engine/ui/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Localization.h"

namespace engine {
namespace {

constexpr float kBakeSize = 40.0f;
// The atlas is as small as the font's glyphs let it be: the font files are cut to what the game
// shows, and the atlas holds every character the file has, and the missing-glyph box.
constexpr int kAtlasWidths[] = {512, 1024, 2048};
constexpr int kMaxAtlasHeight = 2048;
// Asked of the font for its missing-glyph box: no font maps it.
constexpr int kNoCharacter = 0x10FFFF;

struct Packing {
    stbtt_pack_context context{};
    stbtt_pack_range range{};
    std::vector<stbrp_rect> rects;
    int height = 0;  ///< rows in use
    bool fits = false;
};

// Lays the glyphs of `codepoints` out in an atlas `width` wide (pixels null: only measures).
void Lay(const stbtt_fontinfo& info, std::vector<int>& codepoints, std::vector<stbtt_packedchar>& packed, int width,
         unsigned char* pixels, int height, Packing& p) {
    stbtt_PackBegin(&p.context, pixels, width, height, 0, 1, nullptr);
    p.range = stbtt_pack_range{};
    p.range.font_size = STBTT_POINT_SIZE(kBakeSize);
    p.range.array_of_unicode_codepoints = codepoints.data();
    p.range.num_chars = static_cast<int>(codepoints.size());
    p.range.chardata_for_range = packed.data();
    p.rects.assign(codepoints.size(), stbrp_rect{});
    const int n = stbtt_PackFontRangesGatherRects(&p.context, &info, &p.range, 1, p.rects.data());
    stbtt_PackFontRangesPackRects(&p.context, p.rects.data(), n);
    p.fits = true;
    p.height = 0;
    for (const stbrp_rect& rect : p.rects) {
        p.fits = p.fits && rect.was_packed;
        if (rect.was_packed) p.height = std::max(p.height, static_cast<int>(rect.y + rect.h));
    }
}

}  // namespace

struct Font::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unique_ptr<Texture2D> atlas;
    mutable int atlasWidth = 1, atlasHeight = 1;
    /// The characters in the atlas, in order, then kNoCharacter (the missing-glyph box); their glyphs.
    mutable std::vector<int> codepoints;
    mutable std::vector<stbtt_packedchar> packed;
    float EmScale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(std::string bytes) {
    impl_->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(impl_->bytes.data());
    if (impl_->bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0) return false;
    if (!stbtt_InitFont(&impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) return false;
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    return true;
}

const Font* Font::Default() {
    // Asked by every label without a font of its own in every drawn frame: kept until the
    // resource cache is cleared, so that asking builds no name.
    static const Font* font = nullptr;
    static uint64_t generation = 0;
    static bool known = false;
    if (!known || generation != Resources::CacheGeneration()) {
        font = Resources::Load<Font>("Fonts/DejaVuSans");
        generation = Resources::CacheGeneration();
        known = true;
    }
    return font;
}

namespace {
struct LanguageFonts {
    uint64_t generation = ~uint64_t{0};
    std::string language;
    std::vector<std::pair<const Font*, const Font*>> swaps;  ///< the label's font, the language's
};
}  // namespace

const Font* Font::InLanguage(const Font* font) {
    if (!font) return nullptr;
    // Asked for every label in every drawn frame: the table is read once per language.
    LanguageFonts& st = World::Get<LanguageFonts>();
    const std::string& language = Localization::CurrentLanguage();
    if (st.generation != Resources::CacheGeneration() || st.language != language) {
        st.generation = Resources::CacheGeneration();
        st.language = language;
        st.swaps.clear();
        if (auto text = Resources::LoadText("Fonts/Languages")) {
            try {
                const auto doc = nlohmann::json::parse(*text);
                const auto entry = doc.find(language);
                if (entry != doc.end() && entry->is_object())
                    for (auto it = entry->begin(); it != entry->end(); ++it) {
                        const Font* from = Resources::Load<Font>(it.key());
                        const Font* to = it->is_string() ? Resources::Load<Font>(it->get<std::string>()) : nullptr;
                        if (from && to) st.swaps.emplace_back(from, to);
                        else Debug::LogWarning("Fonts/Languages: no font for " + language + " in place of " + it.key());
                    }
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Fonts/Languages: unreadable: ") + e.what());
            }
        }
    }
    for (const auto& [from, to] : st.swaps)
        if (from == font) return to;
    return font;
}

char32_t Font::NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (cb & 0xC0) == 0x80;
        c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return c;
}

std::vector<char32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->EmScale(size); }
float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->EmScale(size); }
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->EmScale(size);
}

float Font::Advance(char32_t c, char32_t next, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    int kern = next ? stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(c), static_cast<int>(next)) : 0;
    return static_cast<float>(advance + kern) * impl_->EmScale(size);
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    float w = 0;
    ForEachAdvance(utf8, size, [&](char32_t, float advance) { w += advance; });
    return w;
}

bool Font::HasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0; }

const Texture2D* Font::AtlasTexture() const {
    if (impl_->atlas) return impl_->atlas.get();
    // Every character of the Basic Multilingual Plane the file has a glyph for.
    impl_->codepoints.clear();
    for (int c = 0x20; c <= 0xFFFF; ++c)
        if (stbtt_FindGlyphIndex(&impl_->info, c) != 0) impl_->codepoints.push_back(c);
    impl_->codepoints.push_back(kNoCharacter);
    impl_->packed.assign(impl_->codepoints.size(), stbtt_packedchar{});
    // Measure at each width, keep the one that wastes least, then lay out and draw for real.
    int width = kAtlasWidths[std::size(kAtlasWidths) - 1], height = kMaxAtlasHeight;
    for (int w : kAtlasWidths) {
        Packing trial;
        Lay(impl_->info, impl_->codepoints, impl_->packed, w, nullptr, kMaxAtlasHeight, trial);
        stbtt_PackEnd(&trial.context);
        // Whole rows of 8 for the smaller mip levels, with the packer's one row of padding below
        // the lowest glyph: without it a glyph ending on a multiple of 8 no longer fits.
        const int h = (trial.height + 1 + 7) / 8 * 8;
        if (trial.fits && static_cast<long>(w) * h < static_cast<long>(width) * height) {
            width = w;
            height = std::max(h, 8);
        }
    }
    impl_->atlasWidth = width;
    impl_->atlasHeight = height;
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
    Packing p;
    Lay(impl_->info, impl_->codepoints, impl_->packed, width, coverage.data(), height, p);
    stbtt_PackFontRangesRenderIntoRects(&p.context, &impl_->info, &p.range, 1, p.rects.data());
    stbtt_PackEnd(&p.context);
    impl_->atlas = std::make_unique<Texture2D>();
    impl_->atlas->SetName(Name() + "#atlas");
    impl_->atlas->SetCoverage(width, height, std::move(coverage));
    return impl_->atlas.get();
}

bool Font::InAtlas(char32_t c) const {
    AtlasTexture();
    const auto& cps = impl_->codepoints;
    return std::binary_search(cps.begin(), cps.end() - 1, static_cast<int>(c));
}

void Font::AppendGlyph(char32_t c, float x, float baseline, float size, std::vector<UiVertex>& out) const {
    if (c < 0x20) return;  // a control character: nothing to draw
    AtlasTexture();
    const auto& cps = impl_->codepoints;
    // A character the font lacks draws its missing-glyph box, the last entry.
    auto it = std::lower_bound(cps.begin(), cps.end() - 1, static_cast<int>(c));
    if (*it != static_cast<int>(c)) it = cps.end() - 1;
    const stbtt_packedchar& pc = impl_->packed[static_cast<size_t>(it - cps.begin())];
    if (pc.x1 <= pc.x0) return;  // a space
    const float k = size / kBakeSize;
    // Glyph offsets count down from the baseline; interface y counts up.
    const float x0 = x + pc.xoff * k, x1 = x + pc.xoff2 * k;
    const float y0 = baseline - pc.yoff2 * k, y1 = baseline - pc.yoff * k;
    const auto w = static_cast<float>(impl_->atlasWidth), h = static_cast<float>(impl_->atlasHeight);
    const float u0 = pc.x0 / w, u1 = pc.x1 / w;
    const float v0 = pc.y0 / h, v1 = pc.y1 / h;
    UiVertex bl{{x0, y0}, {u0, v1}}, tl{{x0, y1}, {u0, v0}}, tr{{x1, y1}, {u1, v0}}, br{{x1, y0}, {u1, v1}};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

namespace {
const bool g_fontLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Font)), [](const std::string& name) -> std::unique_ptr<Asset> {
        auto bytes = Resources::LoadBytes(name, ".ttf");
        if (!bytes) bytes = Resources::LoadBytes(name, ".otf");
        if (!bytes) return nullptr;
        auto font = std::make_unique<Font>();
        font->SetName(name);
        if (!font->Load(std::move(*bytes))) throw LoadError(name + ": not a readable TrueType or OpenType font");
        return font;
    });
    return true;
}();
}  // namespace

}  // namespace engine
