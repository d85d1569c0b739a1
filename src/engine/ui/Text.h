#pragma once
// A text label: a string in one font size and colour, aligned inside the element's rectangle.
// Lines break at '\n' only; text wider than the rectangle overflows it, unless the label
// shrinks to fit (`bestFit`): then it is drawn at the largest size up to `fontSize`, and no
// smaller than `minFontSize`, at which every line fits the rectangle's width and the lines its
// height.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_TYPE(Text);

public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    /// One laid-out line: its text, the left end of its baseline in the element's local space, its width.
    struct Line {
        std::string text;
        Vector2 origin;
        float width = 0;
    };

    /// The font in use: `font`, else the default font (null only if the resources have none).
    const Font* ActiveFont() const;
    std::vector<Line> Lines() const;
    /// Width of the widest line at the size the text is drawn at.
    float PreferredWidth() const;
    /// Height of the lines from the first's ascent to the last's descent, at the drawn size.
    float PreferredHeight() const;
    /// The size the text is drawn at: `fontSize`, or smaller to fit (`bestFit`).
    int AppliedFontSize() const;

    void BuildGeometry(std::vector<UiVertex>& triangles, const Texture2D*& texture) const override;

    std::string text;
    int fontSize = 48;
    Alignment alignment = Alignment::MiddleCenter;
    const Font* font = nullptr;
    float lineSpacing = 1;
    bool bestFit = false;
    int minFontSize = 20;

private:
    // What the fitted size was worked out for, so a frame that changes nothing measures nothing.
    mutable size_t fitKey_ = 0;
    mutable int fitSize_ = 0;

    // fn(line, origin, width) for each line in turn, laid out as Lines() tells.
    template <class Fn>
    void ForEachLine(Fn&& fn) const;
};

}  // namespace engine
