#pragma once
// Golden pictures: a drawn frame against a committed PNG under tests/golden/, with a small
// tolerance so that GL drivers may differ a little. A changed look fails with the count of pixels
// that differ and leaves "<name>.diff.png" (mismatches in magenta) and "<name>.actual.png" in the
// working folder. PENDLOW_UPDATE_GOLDEN=1 writes the frame as the new golden picture instead.
#include <string>

#include "engine/platform/Image.h"

namespace testing_support {

/// A pixel differs when a channel is off by more than this (of 255)...
constexpr int kGoldenChannelTolerance = 16;
/// ...and a frame differs when more than this share of its pixels do.
constexpr double kGoldenPixelShare = 0.005;

struct GoldenComparison {
    int mismatched = 0;
    engine::platform::Image diff;  ///< the frame darkened, mismatching pixels in magenta
};

GoldenComparison CompareToGolden(const engine::platform::Image& actual, const engine::platform::Image& expected);
bool ReadGoldenPng(const std::string& path, engine::platform::Image& out);
/// The committed picture tests/golden/<name>.png.
std::string GoldenPath(const std::string& name);
/// Checks the frame against tests/golden/<name>.png (gtest failures on a mismatch); answers true
/// when it wrote the frame as the new picture instead (PENDLOW_UPDATE_GOLDEN set).
bool ExpectMatchesGolden(const engine::platform::Image& frame, const std::string& name);

}  // namespace testing_support
