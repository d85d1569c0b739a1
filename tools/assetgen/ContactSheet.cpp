/*
 * Decodes the set's PNG files in path order, shrinks each to fit a square cell and blends it over
 * an opaque checkerboard, then encodes the sheet as one PNG. An empty set still gives one row of
 * bare checkerboard.
 */
#include "assetgen/ContactSheet.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "assetgen/Canvas.h"

namespace assetgen {

std::vector<uint8_t> ContactSheet(const AssetSet& set, int cell, int columns) {
    std::vector<const AssetSet::Bytes*> pngs;
    for (const auto& [path, bytes] : set.Files())
        if (path.ends_with(".png")) pngs.push_back(&bytes);
    // Rounds up: 23 pictures in 10 columns take (23 + 9) / 10 = 3 rows.
    int rows = (static_cast<int>(pngs.size()) + columns - 1) / columns;
    int w = cell * columns, h = cell * std::max(rows, 1);
    std::vector<uint8_t> sheet(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t v = ((x / 8 + y / 8) % 2) ? 200 : 150;
            uint8_t* p = &sheet[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    for (size_t i = 0; i < pngs.size(); ++i) {
        int iw = 0, ih = 0, n = 0;
        unsigned char* img = stbi_load_from_memory(pngs[i]->data(), static_cast<int>(pngs[i]->size()), &iw, &ih, &n, 4);
        // A picture that cannot be decoded leaves its cell blank, and the later ones keep their
        // places.
        if (!img) continue;
        // Leaves 4 pixels clear on each side and never enlarges: with 136-pixel cells, a 256-pixel
        // picture is halved to 128.
        float scale = std::min(1.0f, static_cast<float>(cell - 8) / static_cast<float>(std::max(iw, ih)));
        int ox = static_cast<int>(i % columns) * cell + 4, oy = static_cast<int>(i / columns) * cell + 4;
        int sw = static_cast<int>(iw * scale), sh = static_cast<int>(ih * scale);
        for (int y = 0; y < sh; ++y) {
            for (int x = 0; x < sw; ++x) {
                const unsigned char* s =
                    img + (static_cast<size_t>(y * ih / sh) * iw + static_cast<size_t>(x * iw / sw)) * 4;
                uint8_t* d = &sheet[(static_cast<size_t>(oy + y) * w + (ox + x)) * 4];
                float a = s[3] / 255.0f;
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(s[k] * a + d[k] * (1 - a) + 0.5f);
            }
        }
        stbi_image_free(img);
    }
    return EncodePng(sheet, w, h);
}

}  // namespace assetgen
