#pragma once
// The placement of an interface element inside its parent's rectangle: two anchors (fractions of
// the parent's rectangle), a pivot (fraction of its own), an anchored position (from the anchor
// point to the pivot) and a size delta (what the element adds to the span of its anchors).
//
// With both anchors at the top-right (1, 1), an icon at anchored position (-80, -60) has its pivot
// 80 units left of and 60 below the parent's top-right corner. With anchors (0, 0) and (1, 1) and a
// size delta of zero the element fills its parent.
//
// The resolved placement is written into the object's Transform (its local position) when a
// setter is called and again by the interface's layout pass after LateUpdate, so world positions
// follow the anchors when the screen (and so the canvas) changes.
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_TYPE(RectTransform);

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// The RectTransform of an object, added if it has none.
    static RectTransform& Of(GameObject& go);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    /// Both anchors at one point.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    /// The element's rectangle in its own local space: the pivot is the origin, so x = -pivot.x * width.
    engine::Rect Rect() const;
    /// Width and height of Rect().
    Vector2 Size() const;
    /// The element's rectangle in its parent's local space (where its local position lives).
    engine::Rect RectInParent() const;
    /// Sets the width or height that the element shows, whatever its anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Both axes of SetSizeWithCurrentAnchors.
    void SetSize(Vector2 size);

    /// World corners, clockwise from the bottom-left: bottom-left, top-left, top-right,
    /// bottom-right. For elements under a screen canvas, world units are screen pixels.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Whether a world point (a screen point for screen canvases) lies inside the world corners.
    bool ContainsWorldPoint(Vector2 p) const;

    /// The parent's rectangle, or null when the parent is no interface element.
    RectTransform* ParentRect() const;
    /// Writes the resolved placement into the Transform's local position (z kept).
    void ApplyLayout();
    /// The element's rectangle in its parent's local space, given the parent's own Rect().
    engine::Rect RectIn(const engine::Rect& parent) const;
    /// Writes a placement resolved by RectIn into the Transform, unless it is there already.
    void Place(const engine::Rect& inParent);

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
