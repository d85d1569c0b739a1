/*
 * Resolves anchors, pivot, anchored position and size delta into a rectangle in the parent's
 * space, and writes its pivot point into the Transform. Each setter stores its value and then runs
 * ApplyLayout, which asks RectInParent for the rectangle; that in turn needs the parent's own
 * Rect, so a lookup climbs the chain of interface parents. RectIn holds the arithmetic and takes
 * the parent's rectangle as an argument, so a caller that already has it can pair RectIn with
 * Place and avoid the climb. The corner and hit tests work from the Transform instead, so they see
 * the last placement written there.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* r = go.GetComponent<RectTransform>()) return *r;
    return *go.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    ApplyLayout();
}
// Both anchors are stored before the one layout, so no placement is made from a new minimum and an
// old maximum.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    ApplyLayout();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform().Parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

engine::Rect RectTransform::RectInParent() const {
    engine::Rect parent;
    if (RectTransform* p = ParentRect()) parent = p->Rect();
    return RectIn(parent);
}

// On one axis: a parent from x -100 with width 200 and anchors 0.25 and 0.75 gives an anchor span
// from -50 to 50. A size delta of 20 makes the width 120. With pivot 0.5 and anchored position 10
// the pivot lands at 10, so the rectangle starts at 10 - 60 = -50.
engine::Rect RectTransform::RectIn(const engine::Rect& parent) const {
    const float aMinX = parent.x + anchorMin_.x * parent.width, aMaxX = parent.x + anchorMax_.x * parent.width;
    const float aMinY = parent.y + anchorMin_.y * parent.height, aMaxY = parent.y + anchorMax_.y * parent.height;
    const float w = aMaxX - aMinX + sizeDelta_.x;
    const float h = aMaxY - aMinY + sizeDelta_.y;
    // The pivot sits at the anchors' span interpolated by the pivot, moved by the anchored position.
    const float px = aMinX + (aMaxX - aMinX) * pivot_.x + anchoredPosition_.x;
    const float py = aMinY + (aMaxY - aMinY) * pivot_.y + anchoredPosition_.y;
    return {px - pivot_.x * w, py - pivot_.y * h, w, h};
}

engine::Rect RectTransform::Rect() const {
    engine::Rect r = RectInParent();
    return {-pivot_.x * r.width, -pivot_.y * r.height, r.width, r.height};
}

Vector2 RectTransform::Size() const {
    engine::Rect r = RectInParent();
    return {r.width, r.height};
}

// Solves RectIn's width or height for the size delta: with a parent 200 wide and anchors 0.25 and
// 0.75, a wanted width of 120 stores 120 - 100 = 20. The delta is fixed at this moment, so
// stretched anchors still change the size when the parent's size changes later.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    engine::Rect parent;
    if (RectTransform* p = ParentRect()) parent = p->Rect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parent.width;
    else
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parent.height;
    ApplyLayout();
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::ApplyLayout() {
    // An element without an interface parent (a canvas root) is placed by its owner.
    if (!ParentRect()) return;
    engine::Rect r = RectInParent();
    Vector3 p = transform().LocalPosition();
    // Adding the pivot's share back undoes the subtraction in RectIn, because a local position is
    // where the pivot sits, not the corner. Only this object is written; children that depend on
    // its size need their own layout.
    transform().SetLocalPosition({r.x + pivot_.x * r.width, r.y + pivot_.y * r.height, p.z});
}

void RectTransform::Place(const engine::Rect& r) {
    const Vector3 p = transform().LocalPosition();
    const float x = r.x + pivot_.x * r.width, y = r.y + pivot_.y * r.height;
    // Compared bit for bit, so that what is written is exactly what a fresh placement writes.
    if (std::memcmp(&p.x, &x, sizeof x) == 0 && std::memcmp(&p.y, &y, sizeof y) == 0) return;
    transform().SetLocalPosition({x, y, p.z});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    engine::Rect r = Rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Inside a convex quad: on the same side of all four edges. A quad shrunk to nothing (a
    // button popping in from scale 0) contains no point.
    float area = 0;
    // The sum is twice the signed area: negative for clockwise corners, positive when a negative
    // scale mirrors the quad. Its sign lets the edge test below serve both cases.
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) return false;
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point exactly on an edge has a cross product of 0 and counts as inside.
        if (cross * sign < 0) return false;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(RectTransform, "RectTransform") {
    type.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine
