/*
 * Compares a drawn frame with a stored PNG. ExpectMatchesGolden finds the path, then either writes
 * the frame there or reads the stored picture, checks that the sizes agree and has CompareToGolden
 * count the pixels that are off. Both pictures are saved to disk only when that count exceeds the
 * allowance.
 */
#include "support/GoldenImage.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

using engine::platform::Image;

// Both pictures must have the same size, since the loops follow actual and read expected at the
// same coordinates. The diff starts as a copy of actual to get its dimensions.
GoldenComparison CompareToGolden(const Image& actual, const Image& expected) {
    GoldenComparison c;
    c.diff = actual;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.At(x, y);
            const uint8_t* e = expected.At(x, y);
            uint8_t* d = &c.diff.rgba[(static_cast<size_t>(y) * actual.width + x) * 4];
            bool off = false;
            // Alpha is not compared. The bound is strict: a channel off by 16 passes, one off by
            // 17 marks the pixel.
            for (int k = 0; k < 3; ++k) off |= std::abs(int(a[k]) - int(e[k])) > kGoldenChannelTolerance;
            c.mismatched += off;
            for (int k = 0; k < 3; ++k) d[k] = off ? (k == 1 ? 0 : 255) : static_cast<uint8_t>(a[k] / 4);
            d[3] = 255;
        }
    return c;
}

// Asking for 4 channels gives RGBA whatever the file holds, matching the layout the comparison
// indexes.
bool ReadGoldenPng(const std::string& path, Image& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

std::string GoldenPath(const std::string& name) {
    return std::string(PENDLOW_SOURCE_RESOURCES) + "/../tests/golden/" + name + ".png";
}

bool ExpectMatchesGolden(const Image& frame, const std::string& name) {
    const std::string golden = GoldenPath(name);
    if (std::getenv("PENDLOW_UPDATE_GOLDEN")) {
        std::string why;
        EXPECT_TRUE(frame.WritePng(golden, &why)) << why;
        return true;
    }
    Image expected;
    if (!ReadGoldenPng(golden, expected)) {
        ADD_FAILURE() << "no golden picture at " << golden;
        return false;
    }
    if (expected.width != frame.width || expected.height != frame.height) {
        ADD_FAILURE() << name << ": the golden picture is " << expected.width << "x" << expected.height
                      << ", the frame " << frame.width << "x" << frame.height;
        return false;
    }
    const GoldenComparison c = CompareToGolden(frame, expected);
    // The share is cut down to whole pixels: a 100x100 frame may have 50 mismatches, and 51 fail.
    const int allowed = static_cast<int>(kGoldenPixelShare * frame.width * frame.height);
    if (c.mismatched > allowed) {
        const std::string diffPath = std::filesystem::absolute(name + ".diff.png").string();
        const std::string actualPath = std::filesystem::absolute(name + ".actual.png").string();
        c.diff.WritePng(diffPath);
        frame.WritePng(actualPath);
        ADD_FAILURE() << name << ": " << c.mismatched << " pixels differ from the golden picture (at most " << allowed
                      << " may); diff: " << diffPath << ", frame: " << actualPath;
    }
    return false;
}

}  // namespace testing_support
