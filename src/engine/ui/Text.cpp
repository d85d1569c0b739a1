/*
 * Splits a label's text at '\n', aligns the lines as one block in the element's rectangle and
 * turns them into glyph triangles. One shared walk works out each line's origin and width for the
 * line list, the width query and the geometry, so the three agree. Nothing is cached: each call
 * reads the current fields and rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/RectTransform.h"

namespace engine {

const Font* Text::ActiveFont() const { return font ? font : Font::Default(); }

template <class Fn>
void Text::ForEachLine(Fn&& fn) const {
    const Font* f = ActiveFont();
    const std::string_view all = text;
    const float size = static_cast<float>(fontSize);
    // One more than the breaks: empty text is still one line, and "a\n" is two.
    size_t count = 1;
    for (char ch : all) count += ch == '\n' ? 1 : 0;
    float top = 0, lineHeight = 0;
    int column = 0;
    const Rect r = f ? rectTransform().Rect() : Rect{};
    if (f) {
        // Relies on the enum running in rows of three: MiddleRight is 5, so row 1, column 2.
        const int a = static_cast<int>(alignment);
        const int row = a / 3;  // 0 upper, 1 middle, 2 lower
        column = a % 3;         // 0 left, 1 centre, 2 right
        lineHeight = f->LineHeight(size) * lineSpacing;
        // lineSpacing stretches only the gaps between baselines, so it never shifts a single line.
        const float blockHeight = f->Ascent(size) - f->Descent(size) + lineHeight * static_cast<float>(count - 1);
        top = r.y + r.height;
        // With y up, a block of 40 in a rectangle from -50 to 50 gets its top at 20 and ends at
        // -20.
        if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
        if (row == 2) top = r.y + blockHeight;
    }
    float baseline = f ? top - f->Ascent(size) : 0;
    size_t start = 0;
    while (true) {
        const size_t end = all.find('\n', start);
        const std::string_view line = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const float width = f ? f->MeasureWidth(line, size) : 0;
        Vector2 origin{};
        if (f) {
            float x = r.x;
            if (column == 1) x = r.x + (r.width - width) * 0.5f;
            if (column == 2) x = r.x + r.width - width;
            origin = {x, baseline};
            baseline -= lineHeight;
        }
        fn(line, origin, width);
        // Tested after fn, so the empty line behind a trailing '\n' is visited too.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

std::vector<Text::Line> Text::Lines() const {
    std::vector<Line> lines;
    ForEachLine([&](std::string_view line, Vector2 origin, float width) {
        lines.push_back({std::string(line), origin, width});
    });
    return lines;
}

float Text::PreferredWidth() const {
    float w = 0;
    ForEachLine([&](std::string_view, Vector2, float width) { w = std::max(w, width); });
    return w;
}

void Text::BuildGeometry(std::vector<UiVertex>& out, const Texture2D*& texture) const {
    const Font* f = ActiveFont();
    texture = f ? f->AtlasTexture() : nullptr;
    if (!f) return;
    const float size = static_cast<float>(fontSize);
    // Straight from the text, nothing copied: this runs for every label in every drawn frame.
    ForEachLine([&](std::string_view line, Vector2 origin, float) {
        // Pen position in local space; CollectDrawList later moves the vertices to the screen.
        float x = origin.x;
        f->ForEachAdvance(line, size, [&](char32_t c, float advance) {
            f->AppendGlyph(c, x, origin.y, size, out);
            x += advance;
        });
    });
}

ENGINE_REGISTER_COMPONENT(Text, "Text") {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine
