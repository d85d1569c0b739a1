/*
 * Paints a shape as a stack of fills, later ones covering earlier ones: an optional shadow, the
 * whole shape in the edge colour, the body shrunk by the outline in a dark tone, then the lit part
 * and the gloss. Both gradients run over the rows the body covers, so these are measured first.
 */
#include "assetgen/Look.h"

#include <algorithm>

namespace assetgen {

namespace {

// The rows the shape covers, for the top-to-bottom light.
void VerticalExtent(const Canvas& canvas, const Shape& shape, float& top, float& bottom) {
    top = static_cast<float>(canvas.Height());
    bottom = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Negative means inside, tested at the pixel's centre; one hit settles the row.
            if (shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) < 0) {
                top = std::min(top, static_cast<float>(y));
                bottom = std::max(bottom, static_cast<float>(y + 1));
                break;
            }
        }
    }
    // With no pixel covered, top is the canvas height and bottom 0; a one-row extent keeps Paint
    // from dividing by zero.
    if (bottom <= top) bottom = top + 1;
}

}  // namespace

void Look::Paint(Canvas& canvas, const Shape& shape) const {
    if (shadow > 0) canvas.Fill(shape.Moved({0, shadow}), Rgba{0.05f, 0.05f, 0.15f, 0.28f}, shadow * 1.5f);

    canvas.Fill(shape, edge.a > 0 ? edge : base.Darker(0.42f), 1.5f);
    Shape body = shape.Grown(-outline);
    canvas.Fill(body, base.Darker(shadeDepth));

    float top = 0, bottom = 0;
    VerticalExtent(canvas, body, top, bottom);
    Rgba light = base.Lighter(0.28f);
    // Overlapping the body with itself raised by shade leaves a dark strip below: with shade 6, a
    // flat bottom at 100 is lit down to 94.
    Shape lit = body.Intersect(body.Moved({0, -shade}));
    canvas.Fill(lit, [=, base = base](Vec2 p) {
        float t = std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
        return light.Mix(base, t);
    });

    if (gloss > 0) {
        // A body of 100 rows gets 45 of gloss; a gloss of 0.4 falls to 0.2 halfway down.
        float height = (bottom - top) * 0.45f;
        Shape upper = body.Grown(-outline * 0.6f)
                          .Intersect(Shape::RoundedBox({static_cast<float>(canvas.Width()) * 0.5f, top + height * 0.5f},
                                                       {static_cast<float>(canvas.Width()), height * 0.5f}, 0));
        float g = gloss;
        canvas.Fill(
            upper,
            [=](Vec2 p) {
                float t = std::clamp((p.y - top) / height, 0.0f, 1.0f);
                return Rgba::White(g * (1.0f - t));
            },
            2.0f);
    }
}

}  // namespace assetgen
