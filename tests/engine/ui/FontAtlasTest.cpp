/*
 * Gathers the distinct visible characters of ASCII and of the localization tables, then runs that
 * one set against each listed font. For a character the font has, the quad's texture coordinates
 * are turned back into a pixel rectangle, which must hold ink and stay clear of the rectangles
 * already taken in that font's atlas. The set has to be complete before the font loop starts,
 * since a character added later would go unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/ui/Font.h"

using namespace engine;

// The glyph atlases of the shipped fonts: one byte a pixel, no bigger than the glyphs need, and
// every character the game's tables show is drawn from its own corner of the atlas.
TEST(FontAtlas, ShippedFontsDrawEveryShownCharacterFromASmallCoverageAtlas) {
    Resources::SetRoot(PENDLOW_SOURCE_RESOURCES);
    std::set<char32_t> shown;
    for (char32_t c = 0x21; c < 0x7F; ++c) shown.insert(c);
    // Every table of every language: the Cyrillic, Japanese, Korean and Chinese letters too.
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(PENDLOW_SOURCE_RESOURCES) / "Localization")) {
        const std::string file = f.path().filename().string();
        // The name is passed without its five-character ".json" ending: "vi.json" loads as
        // "Localization/vi".
        auto text = Resources::LoadText("Localization/" + file.substr(0, file.size() - 5));
        ASSERT_TRUE(text) << file;
        const auto doc = nlohmann::json::parse(*text);
        for (auto it = doc.begin(); it != doc.end(); ++it)
            for (char32_t c : Font::DecodeUtf8(it.value().get<std::string>()))
                if (c != U' ' && c != 0xA0 && c != U'\n') shown.insert(c);  // blanks draw nothing
    }
    for (const char* name : {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold", "Fonts/NotoSansCJKjp-Regular",
                             "Fonts/NotoSansCJKjp-Bold", "Fonts/NotoSansCJKkr-Regular", "Fonts/NotoSansCJKkr-Bold",
                             "Fonts/NotoSansCJKsc-Regular", "Fonts/NotoSansCJKsc-Bold"}) {
        const Font* font = Resources::Load<Font>(name);
        ASSERT_NE(font, nullptr) << name;
        const Texture2D* atlas = font->AtlasTexture();
        ASSERT_TRUE(atlas->IsCoverage()) << name;
        const int w = atlas->Width(), h = atlas->Height();
        ASSERT_EQ(atlas->Pixels().size(), static_cast<size_t>(w) * h) << name;
        // The limit is on area, not on either side: 2048 x 512 still passes.
        EXPECT_LE(static_cast<long>(w) * h, 1024L * 1024) << name << " atlas " << w << "x" << h;
        struct Box {
            int x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (char32_t c : shown) {
            if (!font->HasGlyph(c)) continue;  // the font tests name what the tables lack
            std::vector<UiVertex> quad;
            font->AppendGlyph(c, 0, 0, 40, quad);
            // Two triangles. The check stops the test because an empty quad would leave the bounds
            // below inverted.
            ASSERT_EQ(quad.size(), 6u) << name << " U+" << std::hex << static_cast<int>(c);
            float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
            for (const UiVertex& v : quad) {
                u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
                v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
            }
            ASSERT_GE(u0, 0.0f);
            ASSERT_LE(u1, 1.0f);
            ASSERT_GE(v0, 0.0f);
            ASSERT_LE(v1, 1.0f);
            // Rounding, not truncating, recovers the pixel edge when float error puts a product
            // just under it, such as 36.9999 for 37.
            const Box b{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
                        static_cast<int>(std::lround(u1 * w)), static_cast<int>(std::lround(v1 * h))};
            int inked = 0;
            // The box is half-open, so x1 and y1 belong to the neighbour. Only pixels above 128
            // count, so a glyph of faint edges alone fails.
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) inked += atlas->Pixels()[static_cast<size_t>(y) * w + x] > 128;
            EXPECT_GT(inked, 0) << name << " U+" << std::hex << static_cast<int>(c) << " draws nothing";
            // Boxes that merely share an edge pass. Comparing with earlier boxes only still covers
            // each pair once.
            for (const Box& o : boxes)
                EXPECT_TRUE(b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0)
                    << name << " U+" << std::hex << static_cast<int>(c) << " overlaps another glyph";
            boxes.push_back(b);
        }
    }
}
