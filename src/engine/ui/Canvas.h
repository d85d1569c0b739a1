#pragma once
// The root of a screen of interface: it scales everything under it by one factor so that a layout
// made for the reference resolution (portrait 1080 x 1920) fits the device's screen.
//
// The factor matches the screen's width by default (matchWidthOrHeight 0): on a phone taller than
// 9:16 the canvas is 1080 units wide and taller than 1920; on a wider screen (a tablet) it is 1080
// wide and shorter, which is why screens of ratio 9:16 or wider get compacted layouts. A
// matchWidthOrHeight of 1 matches the height instead; values between blend the two
// logarithmically. ConstantPixelSize keeps a factor of 1 (one unit per screen pixel). Expand
// fits the whole reference inside the screen (the smaller of the two factors): the canvas is at
// least the reference in both directions, 1080 wide on tall phones and 1920 tall on tablets.
//
// A canvas under another one is laid out as part of it; with overrideSorting it is drawn (and
// takes touches) in its own sortingOrder among the root canvases, for a popup that must stand
// above every screen.
//
// The canvas object's local scale is the factor, its rectangle is the screen divided by the
// factor, and its local position puts that rectangle over the screen: world units under a canvas
// are screen pixels from the bottom-left, the same as touch positions.
#include "engine/Behaviour.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
    ENGINE_TYPE(Canvas);

public:
    enum class ScaleMode { ScaleWithScreenSize = 0, ConstantPixelSize = 1, Expand = 2 };

    /// The factor for a screen: the reference fitted by width (match 0) or height (match 1).
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);

    /// The factor in use (screen pixels per canvas unit), from the current screen size.
    float ScaleFactor() const;
    /// The canvas's own rectangle object (the root of its layout).
    RectTransform& rectTransform() const;
    /// Places the canvas object over the screen: scale, size and position from the screen size.
    void UpdatePlacement();

    /// The canvas an element belongs to: its nearest enabled ancestor canvas (itself included).
    static Canvas* Of(const GameObject& go);

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// Canvases draw (and take touches) in increasing order; equal orders by the time they were enabled.
    int sortingOrder = 0;
    /// A nested canvas with this set is drawn in its own sortingOrder rather than its parent's place.
    bool overrideSorting = false;

    /// Whether no enabled canvas sits above this one (a root canvas places itself over the screen).
    bool IsRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
