#include "assetgen/Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Over(Rgba& dst, Rgba straight, float coverage) {
    float a = straight.a * coverage;
    float keep = 1.0f - a;
    dst = {straight.r * a + dst.r * keep, straight.g * a + dst.g * keep, straight.b * a + dst.b * keep,
           a + dst.a * keep};
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::Fill(const Shape& shape, Rgba colour, float softness) {
    Fill(
        shape, [colour](Vec2) { return colour; }, softness);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float coverage = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Over(pixels_[static_cast<size_t>(y) * width_ + x], paint(p), coverage);
        }
    }
}

void Canvas::Draw(const Canvas& layer, int ox, int oy, float opacity) {
    for (int y = 0; y < layer.height_; ++y) {
        for (int x = 0; x < layer.width_; ++x) {
            int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const Rgba& s = layer.pixels_[static_cast<size_t>(y) * layer.width_ + x];
            Rgba& d = pixels_[static_cast<size_t>(ty) * width_ + tx];
            float keep = 1.0f - s.a * opacity;
            d = {s.r * opacity + d.r * keep, s.g * opacity + d.g * keep, s.b * opacity + d.b * keep,
                 s.a * opacity + d.a * keep};
        }
    }
}

Rgba Canvas::Pixel(int x, int y) const {
    const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
    if (p.a <= 0.0f) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    std::vector<bool> coloured(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            size_t i = static_cast<size_t>(y) * width_ + x;
            Rgba c = Pixel(x, y);
            out[i * 4 + 3] = ToByte(c.a);
            if (out[i * 4 + 3] == 0) continue;
            out[i * 4 + 0] = ToByte(c.r);
            out[i * 4 + 1] = ToByte(c.g);
            out[i * 4 + 2] = ToByte(c.b);
            coloured[i] = true;
        }
    }
    // A few rings of colour bleed outwards from the painted edge; further out stays black.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<bool> next = coloured;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                size_t i = static_cast<size_t>(y) * width_ + x;
                if (coloured[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!coloured[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += out[j * 4 + k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
                next[i] = true;
            }
        }
        coloured.swap(next);
    }
    return out;
}

std::vector<uint8_t> Canvas::EncodePng() const { return assetgen::EncodePng(ToRgba8(), width_, height_); }

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4)) bytes.clear();
    return bytes;
}

}  // namespace assetgen
