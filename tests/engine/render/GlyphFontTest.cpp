#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/render/GlyphFont.h"

using engine::GlyphFont;
using engine::TextAlignment;
using engine::TextLayoutOptions;

namespace {

const GlyphFont& Sans() {
    const GlyphFont* f = engine::Resources::Load<GlyphFont>("Fonts/DejaVuSans");
    if (!f) throw std::runtime_error("resources/Fonts/DejaVuSans.ttf is missing");
    return *f;
}

// Coverage (alpha) summed over a glyph's rectangle in the atlas.
int Ink(const engine::FontAtlas& a, char32_t c) {
    const auto& g = a.glyphs.at(c);
    int sum = 0;
    for (int y = int(g.y0); y < int(g.y1); ++y)
        for (int x = int(g.x0); x < int(g.x1); ++x)
            sum += a.texture.Pixels()[(size_t(y) * a.texture.Width() + x) * 4 + 3];
    return sum;
}

}  // namespace

TEST(GlyphFont, BakesTheGlyphsOfTheGamesLanguages) {
    const GlyphFont& font = Sans();
    const auto& atlas = font.Atlas(32);
    EXPECT_GT(Ink(atlas, U'W'), Ink(atlas, U'.'));
    for (char32_t c : {U'A', U'é', U'ß', U'Đ', U'ơ', U'ệ', U'Ữ', U'€', U'…'}) EXPECT_TRUE(atlas.glyphs.count(c)) << int(c);
    EXPECT_GT(atlas.ascent, 0);
    EXPECT_LT(atlas.descent, 0);
    EXPECT_EQ(&font.Atlas(32), &atlas);  // baked once per size
    EXPECT_NE(&font.Atlas(20), &atlas);
}

TEST(GlyphFont, LaysOutLinesWithWrapAndAlignment) {
    const GlyphFont& font = Sans();
    const float wide = font.Measure("WWWW", 24).x, narrow = font.Measure("iiii", 24).x;
    EXPECT_GT(wide, narrow * 2);
    EXPECT_GT(font.Measure("Level 12", 48).x, font.Measure("Level 12", 24).x * 1.8f);

    auto one = font.Layout("tap to play", 24);
    EXPECT_EQ(one.lineCount, 1);
    auto two = font.Layout("tap to\nplay", 24);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_NEAR(two.size.y, one.size.y * 2, 0.01f);

    // Wrapping breaks between words, never inside one.
    TextLayoutOptions wrap;
    wrap.maxWidth = font.Measure("play now", 24).x + 1;
    auto wrapped = font.Layout("tap to play now", 24, wrap);
    EXPECT_EQ(wrapped.lineCount, 2);  // "tap to" / "play now"
    EXPECT_LE(wrapped.size.x, wrap.maxWidth);
    wrap.maxWidth = 10;
    EXPECT_EQ(font.Layout("unbreakable", 24, wrap).lineCount, 1);

    // Centred text sits in the middle of the width; right-aligned text ends at it.
    TextLayoutOptions centre{200, TextAlignment::Center, 1};
    auto c = font.Layout("OK", 24, centre);
    ASSERT_FALSE(c.glyphs.empty());
    float left = c.glyphs.front().screen.x, right = c.glyphs.back().screen.x + c.glyphs.back().screen.width;
    EXPECT_NEAR((left + right) * 0.5f, 100, 3);
    TextLayoutOptions flush{200, TextAlignment::Right, 1};
    auto r = font.Layout("OK", 24, flush);
    EXPECT_NEAR(r.glyphs.back().screen.x + r.glyphs.back().screen.width, 200, 3);

    // Glyphs hang below the top-left corner (y up).
    for (const auto& g : one.glyphs) EXPECT_LE(g.screen.y + g.screen.height, 0.5f);
}

TEST(GlyphFont, ReadsUtf8AndShowsBrokenBytesAsReplacements) {
    EXPECT_EQ(engine::DecodeUtf8("aé€"), std::u32string(U"aé€"));
    EXPECT_EQ(engine::DecodeUtf8("a\xff"
                                 "b"),
              std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(engine::DecodeUtf8("\xe2\x82"), std::u32string(U"\uFFFD\uFFFD"));  // cut short
    // A character the font lacks takes the place of a question mark rather than vanishing.
    const GlyphFont& font = Sans();
    EXPECT_EQ(font.Layout("\xe4\xb8\xad", 24).glyphs.size(), 1u);
}
