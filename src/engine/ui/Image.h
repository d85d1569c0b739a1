#pragma once
// A picture on the interface: a sprite (or plain colour) stretched over the element's rectangle,
// whole or filled in part (progress bars, the level strip, the loading bar).
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
    ENGINE_TYPE(Image);

public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    /// The sprite shown: a button's pressed or disabled look when it sets one, else `sprite`.
    const Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void BuildGeometry(std::vector<UiVertex>& triangles, const Texture2D*& texture) const override;

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the picture shown when Filled.
    float fillAmount = 1;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial fills turn clockwise from the origin (seen on the screen) unless false.
    bool fillClockwise = true;
    /// Set by a button's sprite-swap looks; not read from files.
    const Sprite* overrideSprite = nullptr;
};

}  // namespace engine
