#pragma once
// Helpers shared by the picture generators.
#include <string>

#include "assetgen/AssetSet.h"
#include "assetgen/Canvas.h"

namespace assetgen {

/// Adds a finished picture as "<path>.png".
inline void AddPng(AssetSet& out, const std::string& path, const Canvas& canvas) {
    out.Add(path + ".png", canvas.EncodePng());
}

/// The middle of a canvas.
inline Vec2 Middle(const Canvas& c) {
    return {static_cast<float>(c.Width()) * 0.5f, static_cast<float>(c.Height()) * 0.5f};
}

}  // namespace assetgen
