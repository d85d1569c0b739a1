#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include "engine/Resources.h"

namespace engine {
namespace {

// The characters the game's languages need: ASCII, Latin-1, Latin Extended A and B, combining
// marks, Vietnamese precomposed letters, general punctuation.
struct Range {
    int first, count;
};
constexpr Range kRanges[] = {{0x20, 0x5F}, {0xA0, 0x1B0}, {0x300, 0x70}, {0x1EA0, 0x5A}, {0x2000, 0x70}};
constexpr float kBakeSize = 40.0f;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;

}  // namespace

struct Font::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unique_ptr<Texture2D> atlas;
    mutable std::vector<std::vector<stbtt_packedchar>> packed;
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
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    stbtt_pack_context pc;
    stbtt_PackBegin(&pc, coverage.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr);
    impl_->packed.clear();
    for (const Range& r : kRanges) {
        impl_->packed.emplace_back(static_cast<size_t>(r.count));
        stbtt_PackFontRange(&pc, reinterpret_cast<const unsigned char*>(impl_->bytes.data()), 0,
                            STBTT_POINT_SIZE(kBakeSize), r.first, r.count, impl_->packed.back().data());
    }
    stbtt_PackEnd(&pc);
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    impl_->atlas = std::make_unique<Texture2D>();
    impl_->atlas->SetName(Name() + "#atlas");
    impl_->atlas->SetPixels(kAtlasWidth, kAtlasHeight, std::move(rgba));
    return impl_->atlas.get();
}

void Font::AppendGlyph(char32_t c, float x, float baseline, float size, std::vector<UiVertex>& out) const {
    AtlasTexture();
    for (size_t ri = 0; ri < std::size(kRanges); ++ri) {
        const Range& r = kRanges[ri];
        const int index = static_cast<int>(c) - r.first;
        if (index < 0 || index >= r.count) continue;
        const stbtt_packedchar& pc = impl_->packed[ri][static_cast<size_t>(index)];
        if (pc.x1 <= pc.x0) return;  // a space
        const float k = size / kBakeSize;
        // Glyph offsets count down from the baseline; interface y counts up.
        const float x0 = x + pc.xoff * k, x1 = x + pc.xoff2 * k;
        const float y0 = baseline - pc.yoff2 * k, y1 = baseline - pc.yoff * k;
        const float u0 = pc.x0 / static_cast<float>(kAtlasWidth), u1 = pc.x1 / static_cast<float>(kAtlasWidth);
        const float v0 = pc.y0 / static_cast<float>(kAtlasHeight), v1 = pc.y1 / static_cast<float>(kAtlasHeight);
        UiVertex bl{{x0, y0}, {u0, v1}}, tl{{x0, y1}, {u0, v0}}, tr{{x1, y1}, {u1, v0}}, br{{x1, y0}, {u1, v1}};
        out.insert(out.end(), {bl, tl, tr, bl, tr, br});
        return;
    }
}

namespace {
const bool g_fontLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Font)), [](const std::string& name) -> std::unique_ptr<Asset> {
        auto bytes = Resources::LoadBytes(name, ".ttf");
        if (!bytes) return nullptr;
        auto font = std::make_unique<Font>();
        font->SetName(name);
        if (!font->Load(std::move(*bytes))) throw LoadError(name + ".ttf: not a readable TrueType font");
        return font;
    });
    return true;
}();
}  // namespace

}  // namespace engine
