#pragma once
// Whether the words of one screen are drawn where they belong: every shown label's lines inside
// its own box (after shrinking to fit, where the label may), and no two labels' glyphs on top of
// each other. Labels are measured in the font they are drawn in, so a language with longer words
// or wider letters shows here first.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

struct InkBox {
    float left, bottom, right, top;
    bool Overlaps(const InkBox& o, float slack = 0.5f) const {
        return left < o.right - slack && o.left < right - slack && bottom < o.top - slack && o.bottom < top - slack;
    }
};

/// The problems of the shown labels under `root`, one line each ("<path> ... too wide"); empty
/// when all is well. `checked` (if given) counts the labels measured.
inline std::vector<std::string> TextProblems(const engine::GameObject& root, int* checked = nullptr) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, false);
    std::vector<std::pair<std::string, InkBox>> inks;
    std::vector<std::string> problems;
    auto pathOf = [&](const engine::Text& t) {
        std::string path = t.gameObject().Name();
        for (const engine::Transform* p = t.transform().Parent(); p && p != &root.transform(); p = p->Parent())
            path = p->gameObject().Name() + "/" + path;
        return path + " \"" + t.text + "\"";
    };
    for (const engine::Text* t : texts) {
        if (!t->IsActiveAndEnabled() || t->text.empty() || t->RenderColor().a <= 0.01f)
            continue;
        if (t->text.find_first_not_of(" \n") == std::string::npos) continue;
        if (checked) ++*checked;
        const engine::Rect r = t->rectTransform().Rect();
        const float width = t->PreferredWidth(), height = t->PreferredHeight();
        if (width > r.width + 1 || height > r.height + 1) {
            std::ostringstream why;
            why << pathOf(*t) << " at size " << t->AppliedFontSize() << " is " << width << " x " << height
                << ", its box " << r.width << " x " << r.height;
            problems.push_back(why.str() + (width > r.width + 1 ? ": too wide" : ": too tall"));
        }
        // The glyphs as drawn, from the box's local space to the screen.
        std::vector<engine::UiVertex> quads;
        const engine::Texture2D* atlas = nullptr;
        t->BuildGeometry(quads, atlas);
        if (quads.empty()) continue;
        float left = quads[0].position.x, right = left, bottom = quads[0].position.y, top = bottom;
        for (const engine::UiVertex& v : quads) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
        engine::Vector3 c[4];
        t->rectTransform().GetWorldCorners(c);
        const float sx = r.width > 0 ? (c[2].x - c[0].x) / r.width : 1, sy = r.height > 0 ? (c[2].y - c[0].y) / r.height : 1;
        inks.push_back({pathOf(*t), InkBox{c[0].x + (left - r.x) * sx, c[0].y + (bottom - r.y) * sy,
                                           c[0].x + (right - r.x) * sx, c[0].y + (top - r.y) * sy}});
    }
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            if (inks[i].second.Overlaps(inks[j].second)) problems.push_back(inks[i].first + " runs into " + inks[j].first);
    return problems;
}

}  // namespace testing_support
