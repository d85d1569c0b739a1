#pragma once
// The game's bright casual look for interface pieces: a saturated body lit from the top, a soft
// darker outline, a darker band along the lower edge (the piece seems to stand a little off the
// screen) and a gentle gloss on the upper half.
#include "assetgen/Canvas.h"

namespace assetgen {

struct Look {
    Rgba base;
    float outline = 4;        // width of the darker edge, pixels
    float shade = 6;          // height of the darker lower band, pixels
    float gloss = 0.35f;      // opacity of the highlight at its top
    float shadow = 0;         // drop of a soft shadow under the piece, pixels (0 = none)
    Rgba edge{};              // the outline colour when its alpha is above 0, else a darker base
    float shadeDepth = 0.2f;  // how much darker the lower band is than the base

    /// Paints `shape` (its outer edge, outline included) in this look.
    void Paint(Canvas& canvas, const Shape& shape) const;
};

/// The palette the interface is drawn from.
namespace palette {
inline constexpr Rgba kGreen = Rgba::Hex(0x3ccf4e);
inline constexpr Rgba kBlue = Rgba::Hex(0x2f9bff);
inline constexpr Rgba kOrange = Rgba::Hex(0xff9a1f);
inline constexpr Rgba kRed = Rgba::Hex(0xff4b55);
inline constexpr Rgba kPurple = Rgba::Hex(0xa45cff);
inline constexpr Rgba kYellow = Rgba::Hex(0xffd23a);
inline constexpr Rgba kGold = Rgba::Hex(0xffc21a);
inline constexpr Rgba kCyan = Rgba::Hex(0x2de0e6);
inline constexpr Rgba kPink = Rgba::Hex(0xff6fb5);
inline constexpr Rgba kGrey = Rgba::Hex(0x9aa3b5);
inline constexpr Rgba kCream = Rgba::Hex(0xfff4dc);
inline constexpr Rgba kNavy = Rgba::Hex(0x2b3a67);
}  // namespace palette

}  // namespace assetgen
