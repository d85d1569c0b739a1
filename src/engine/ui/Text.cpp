/*
 * Splits a label into lines, picks a font size, aligns the block in the rectangle and turns each
 * line into glyph triangles. The size comes first: measuring and drawing both ask AppliedFontSize,
 * which keeps its last fitted result with a hash of what that result depended on. ForEachLine then
 * does the placing and hands each line to a callback. Lines, PreferredWidth and BuildGeometry
 * share that walk, so they agree on positions and widths.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/ui/RectTransform.h"

namespace engine {

const Font* Text::ActiveFont() const { return Font::InLanguage(font ? font : Font::Default()); }

namespace {
// Width of the widest line and height of the block of lines at a font size.
void Measure(const Font& f, std::string_view all, float size, float lineSpacing, float& width, float& height) {
    width = 0;
    size_t lines = 1, start = 0;
    while (true) {
        const size_t end = all.find('\n', start);
        width = std::max(width, f.MeasureWidth(all.substr(start, end == std::string_view::npos ? end : end - start), size));
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lines;
    }
    // Line spacing stretches only the gaps between baselines. With ascent 40, descent -10, line
    // height 60 and spacing 1, three lines take 50 + 120 = 170. Empty text still counts as one
    // line, and a trailing '\n' adds an empty one.
    height = f.Ascent(size) - f.Descent(size) + f.LineHeight(size) * lineSpacing * static_cast<float>(lines - 1);
}
}  // namespace

int Text::AppliedFontSize() const {
    const Font* f = bestFit ? ActiveFont() : nullptr;
    if (!f || text.empty() || fontSize <= minFontSize) return fontSize;
    const Rect r = rectTransform().Rect();
    // Whatever the fit depends on has to go into this key, or a change to it would leave the old
    // size in use.
    size_t key = std::hash<std::string_view>{}(text);
    for (size_t part : {std::hash<float>{}(r.width), std::hash<float>{}(r.height), std::hash<const void*>{}(f),
                        static_cast<size_t>(fontSize), static_cast<size_t>(minFontSize),
                        std::hash<float>{}(lineSpacing)})
        key ^= part + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2);
    // A size of 0 means nothing has been fitted yet, whatever the key happens to be.
    if (key != fitKey_ || fitSize_ == 0) {
        float width = 0, height = 0;
        Measure(*f, text, static_cast<float>(fontSize), lineSpacing, width, height);
        // Widths and heights grow in step with the size.
        float scale = 1;
        if (width > r.width) scale = std::min(scale, r.width / width);
        if (height > r.height) scale = std::min(scale, r.height / height);
        fitSize_ = scale >= 1 ? fontSize
                              : std::max(minFontSize, static_cast<int>(std::floor(static_cast<float>(fontSize) * scale)));
        fitKey_ = key;
    }
    return fitSize_;
}

template <class Fn>
void Text::ForEachLine(Fn&& fn) const {
    const Font* f = ActiveFont();
    const std::string_view all = text;
    const float size = static_cast<float>(AppliedFontSize());
    size_t count = 1;
    for (char ch : all) count += ch == '\n' ? 1 : 0;
    float top = 0, lineHeight = 0;
    int column = 0;
    const Rect r = f ? rectTransform().Rect() : Rect{};
    if (f) {
        // This relies on the enum's order, three columns to a row: MiddleRight is 5, so row 1 and
        // column 2.
        const int a = static_cast<int>(alignment);
        const int row = a / 3;  // 0 upper, 1 middle, 2 lower
        column = a % 3;         // 0 left, 1 centre, 2 right
        lineHeight = f->LineHeight(size) * lineSpacing;
        const float blockHeight = f->Ascent(size) - f->Descent(size) + lineHeight * static_cast<float>(count - 1);
        top = r.y + r.height;
        // y points up, so the block's top lies above the centre by half its height: a rectangle
        // from -50 to 50 with a block of 60 gives a top of 30.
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
        // Without a font the lines are still handed out, with zero origin and width.
        fn(line, origin, width);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

std::vector<Text::Line> Text::Lines() const {
    std::vector<Line> lines;
    ForEachLine([&](std::string_view line, Vector2 origin, float width) {
        // The line is a view into the label's text, so it is copied to outlive a change of it.
        lines.push_back({std::string(line), origin, width});
    });
    return lines;
}

float Text::PreferredWidth() const {
    float w = 0;
    ForEachLine([&](std::string_view, Vector2, float width) { w = std::max(w, width); });
    return w;
}

float Text::PreferredHeight() const {
    const Font* f = ActiveFont();
    if (!f) return 0;
    float width = 0, height = 0;
    Measure(*f, text, static_cast<float>(AppliedFontSize()), lineSpacing, width, height);
    return height;
}

void Text::BuildGeometry(std::vector<UiVertex>& out, const Texture2D*& texture) const {
    const Font* f = ActiveFont();
    texture = f ? f->AtlasTexture() : nullptr;
    if (!f) return;
    const float size = static_cast<float>(AppliedFontSize());
    // Straight from the text, nothing copied: this runs for every label in every drawn frame.
    ForEachLine([&](std::string_view line, Vector2 origin, float) {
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
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

}  // namespace engine
