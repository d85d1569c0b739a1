/*
 * Turns an image's rectangle into triangles with texture coordinates. BuildGeometry picks the
 * sprite, sets up a Mapping from local position to texture position, then emits one quad for a
 * whole or straight fill, or a fan of triangles for a radial one. Since every vertex takes its
 * coordinates from that one Mapping, a partial fill cuts the picture off and does not squeeze it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Mapping {
    Rect rect;             // local rectangle
    float u0, v0, u1, v1;  // texture coordinates of its left, top, right, bottom edges
    // Local y grows upward while v0 belongs to the top edge, so the bottom gets v1. A side of zero
    // length uses fraction 0, which avoids a division by zero.
    UiVertex At(float x, float y) const {
        const float fx = rect.width != 0 ? (x - rect.x) / rect.width : 0;
        const float fy = rect.height != 0 ? (y - rect.y) / rect.height : 0;
        return {{x, y}, {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}};
    }
};

void Quad(std::vector<UiVertex>& out, const Mapping& m, float x0, float y0, float x1, float y1) {
    UiVertex bl = m.At(x0, y0), tl = m.At(x0, y1), tr = m.At(x1, y1), br = m.At(x1, y0);
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// The point where a ray from the centre at `deg` (0 = up, growing clockwise) leaves the rectangle.
Vector2 OnBorder(const Rect& r, float deg) {
    const float a = deg * Mathf::Deg2Rad;
    const float dx = std::sin(a), dy = std::cos(a);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The ray stops at whichever side it meets first. In a 200 x 100 rectangle at 90 degrees, dx
    // is 1 and dy nearly 0, so t is 100 and the point is the middle of the right side.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

void Radial(std::vector<UiVertex>& out, const Mapping& m, float amount, int origin, bool clockwise) {
    const Rect& r = m.rect;
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    // The mask keeps the index within 0..3 whatever origin is set: 4 starts at the bottom again.
    const float start = kStart[origin & 3];
    const float dir = clockwise ? 1.0f : -1.0f;
    const float sweep = 360.0f * amount;
    // The fan bends round every corner it passes.
    const float c = std::atan2(r.width, r.height) * Mathf::Rad2Deg;
    // The start, the corners passed (four, each at most one turn either side) and the end.
    std::array<float, 2 + 4 * 5> along{};
    size_t n = 0;
    along[n++] = 0.0f;
    for (float corner : {c, 180.0f - c, 180.0f + c, 360.0f - c})
        for (int k = -2; k <= 2; ++k) {
            // Degrees from the start, measured in the fill direction; the added turns find corners
            // that lie past the 0/360 seam. In a square filled clockwise from the left (start
            // 270), corner 45 gives -225, and one turn more gives 135.
            const float d = (corner + 360.0f * static_cast<float>(k) - start) * dir;
            if (d > 0 && d < sweep) along[n++] = d;
        }
    along[n++] = sweep;
    // Corners were gathered in their own order, but the fan needs them in sweep order. A square
    // half filled clockwise from the top has 0, 45, 135, 180, hence three triangles.
    std::sort(along.begin(), along.begin() + static_cast<std::ptrdiff_t>(n));
    const UiVertex centre = m.At(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector2 a = OnBorder(r, start + along[i] * dir), b = OnBorder(r, start + along[i + 1] * dir);
        out.insert(out.end(), {centre, m.At(a.x, a.y), m.At(b.x, b.y)});
    }
}

}  // namespace

void Image::BuildGeometry(std::vector<UiVertex>& out, const Texture2D*& texture) const {
    const Sprite* s = ActiveSprite();
    texture = s ? s->texture : nullptr;
    Mapping m{rectTransform().Rect(), 0, 0, 1, 1};
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        // The sprite's rectangle is in texture pixels: x 64 and width 64 in a texture 256 wide
        // give u 0.25 to 0.5.
        m.u0 = s->rect.x / w;
        m.v0 = s->rect.y / h;
        m.u1 = (s->rect.x + s->rect.width) / w;
        m.v1 = (s->rect.y + s->rect.height) / h;
    }
    const Rect& r = m.rect;
    const float amount = Mathf::Clamp01(fillAmount);
    // A completely filled image takes the plain quad as well, so the cases below handle only
    // amounts between 0 and 1.
    if (type == Type::Simple || amount >= 1.0f) {
        Quad(out, m, r.x, r.y, r.x + r.width, r.y + r.height);
        return;
    }
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Any origin but 1 fills from the left. From the right, width 200 at amount 0.25
            // covers the last 50 units.
            if (fillOrigin == 1)
                Quad(out, m, r.x + r.width * (1 - amount), r.y, r.x + r.width, r.y + r.height);
            else
                Quad(out, m, r.x, r.y, r.x + r.width * amount, r.y + r.height);
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1)
                Quad(out, m, r.x, r.y + r.height * (1 - amount), r.x + r.width, r.y + r.height);
            else
                Quad(out, m, r.x, r.y, r.x + r.width, r.y + r.height * amount);
            break;
        case FillMethod::Radial360:
            Radial(out, m, amount, fillOrigin, fillClockwise);
            break;
    }
}

ENGINE_REGISTER_COMPONENT(Image, "Image") {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        // A scene file's "type" key names the component, so files set the image type here.
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
}

}  // namespace engine
