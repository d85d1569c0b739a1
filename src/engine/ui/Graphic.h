#pragma once
// Something the interface shows: a colour, whether it takes touches, and its shape as triangles
// for the renderer. Images and text labels are graphics; a bare Graphic is an invisible element
// that still takes touches (a touch blocker).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic);

public:
    RectTransform& rectTransform() const;
    /// The canvas this graphic is shown on, if any.
    Canvas* canvas() const;

    /// colour x tint x the opacity of every CanvasGroup above it.
    Color RenderColor() const;
    /// Active, enabled, a touch target, on an enabled canvas, and no CanvasGroup above it lets
    /// touches through. Interactable or not does not matter: a disabled button still blocks.
    bool TakesTouches() const;

    /// The shape in the element's local space (the renderer's triangles before placement).
    virtual void BuildGeometry(std::vector<UiVertex>& triangles, const Texture2D*& texture) const;

    Color color = Color::white();
    bool raycastTarget = true;
    /// Laid over the colour by a button or slider to show pressed and disabled looks.
    Color tint = Color::white();

    void Awake() override;
};

}  // namespace engine
