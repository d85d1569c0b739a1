#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

const Font* Text::ActiveFont() const { return font ? font : Font::Default(); }

std::vector<Text::Line> Text::Lines() const {
    std::vector<Line> lines;
    const Font* f = ActiveFont();
    const float size = static_cast<float>(fontSize);
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        Line l;
        l.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        l.width = f ? f->MeasureWidth(l.text, size) : 0;
        lines.push_back(std::move(l));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!f) return lines;
    const Rect r = rectTransform().Rect();
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float lineHeight = f->LineHeight(size) * lineSpacing;
    const float blockHeight = f->Ascent(size) - f->Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
    float top = r.y + r.height;
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    if (row == 2) top = r.y + blockHeight;
    float baseline = top - f->Ascent(size);
    for (Line& l : lines) {
        float x = r.x;
        if (column == 1) x = r.x + (r.width - l.width) * 0.5f;
        if (column == 2) x = r.x + r.width - l.width;
        l.origin = {x, baseline};
        baseline -= lineHeight;
    }
    return lines;
}

float Text::PreferredWidth() const {
    float w = 0;
    for (const Line& l : Lines()) w = std::max(w, l.width);
    return w;
}

void Text::BuildGeometry(std::vector<UiVertex>& out, const Texture2D*& texture) const {
    const Font* f = ActiveFont();
    texture = f ? f->AtlasTexture() : nullptr;
    if (!f) return;
    const float size = static_cast<float>(fontSize);
    for (const Line& l : Lines()) {
        auto cps = Font::DecodeUtf8(l.text);
        float x = l.origin.x;
        for (size_t i = 0; i < cps.size(); ++i) {
            f->AppendGlyph(cps[i], x, l.origin.y, size, out);
            x += f->Advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, size);
        }
    }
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
