#include "assetgen/Canvas.h"

#include <zlib.h>
#include <zopfli/zopfli.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <stdexcept>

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

namespace {

// Zopfli's passes over each picture: 5 come within a kilobyte of 15 over the whole set at a
// third of the wait (the committed pictures are these bytes: --check makes them again).
constexpr int kZopfliIterations = 5;

// PNG's per-row filters: 0 none, 1 sub, 2 up, 3 average, 4 Paeth; `step` is the bytes of a pixel.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

void FilterRow(int filter, const uint8_t* row, const uint8_t* above, size_t bytes, size_t step, uint8_t* out) {
    for (size_t i = 0; i < bytes; ++i) {
        int a = i >= step ? row[i - step] : 0, b = above ? above[i] : 0, c = above && i >= step ? above[i - step] : 0;
        int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// The rows filtered for deflate: one filter for every row, or (-1) the one per row whose bytes
// look smallest (the usual sum-of-magnitudes guess; palette rows are left unfiltered).
std::vector<uint8_t> Filtered(const std::vector<uint8_t>& pixels, int width, int height, size_t step, int only) {
    const size_t bytes = static_cast<size_t>(width) * step;
    std::vector<uint8_t> out;
    out.reserve((bytes + 1) * height);
    std::vector<uint8_t> trial(bytes), best(bytes);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + y * bytes;
        const uint8_t* above = y > 0 ? row - bytes : nullptr;
        int chosen = only;
        if (only < 0) {
            long bestCost = -1;
            for (int f = 0; f < 5; ++f) {
                FilterRow(f, row, above, bytes, step, trial.data());
                long cost = 0;
                for (uint8_t v : trial) cost += v < 128 ? v : 256 - v;
                if (bestCost < 0 || cost < bestCost) bestCost = cost, chosen = f, best.swap(trial);
            }
        } else {
            FilterRow(only, row, above, bytes, step, best.data());
        }
        out.push_back(static_cast<uint8_t>(chosen));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib refused");
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END) throw std::runtime_error("zlib could not finish a picture");
    return out;
}

// The chosen rows deflated again by Zopfli: the same zlib stream format, a fifth or so smaller
// than zlib's best for these pictures, and the same bytes on every run.
std::vector<uint8_t> DeflateSmallest(const std::vector<uint8_t>& in) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = kZopfliIterations;
    unsigned char* data = nullptr;
    size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, in.data(), in.size(), &data, &size);
    if (!data) throw std::runtime_error("Zopfli could not deflate a picture");
    std::vector<uint8_t> out(data, data + size);
    std::free(data);
    return out;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// One way of storing the pixels: PNG's colour type, the bytes of a pixel, the pixels in that form
// and, for a palette, its colours.
struct Form {
    uint8_t colourType;
    size_t step;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> palette;  // RGBA packed as 0xRRGGBBAA
};

// Every form that holds exactly these pixels: RGBA always; grey with alpha when every pixel is
// grey; a palette when there are 256 colours or fewer; without alpha when everything is opaque.
std::vector<Form> LosslessForms(const std::vector<uint8_t>& rgba) {
    bool grey = true, opaque = true;
    std::map<uint32_t, int> colours;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        grey = grey && rgba[i] == rgba[i + 1] && rgba[i] == rgba[i + 2];
        opaque = opaque && rgba[i + 3] == 255;
        if (colours.size() <= 256)
            colours[(uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) | rgba[i + 3]];
    }
    const size_t count = rgba.size() / 4;
    std::vector<Form> forms;
    auto keep = [&](uint8_t type, std::initializer_list<int> channels) {
        Form f{type, channels.size(), {}, {}};
        f.pixels.reserve(count * f.step);
        for (size_t i = 0; i < rgba.size(); i += 4)
            for (int c : channels) f.pixels.push_back(rgba[i + c]);
        forms.push_back(std::move(f));
    };
    keep(6, {0, 1, 2, 3});
    if (grey) keep(4, {0, 3});
    if (opaque) keep(2, {0, 1, 2});
    if (grey && opaque) keep(0, {0});
    if (colours.size() <= 256) {
        Form f{3, 1, {}, {}};
        // See-through colours first, so the transparency table stops at the last of them.
        for (const auto& [c, unused] : colours) f.palette.push_back(c);
        std::stable_sort(f.palette.begin(), f.palette.end(),
                         [](uint32_t a, uint32_t b) { return ((a & 0xff) == 255) < ((b & 0xff) == 255); });
        std::map<uint32_t, uint8_t> index;
        for (size_t i = 0; i < f.palette.size(); ++i) index[f.palette[i]] = static_cast<uint8_t>(i);
        f.pixels.reserve(count);
        for (size_t i = 0; i < rgba.size(); i += 4)
            f.pixels.push_back(index[(uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) |
                                     (uint32_t{rgba[i + 2]} << 8) | rgba[i + 3]]);
        forms.push_back(std::move(f));
    }
    return forms;
}

std::vector<uint8_t> Png(const Form& form, const std::vector<uint8_t>& data, int width, int height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, form.colourType, 0, 0, 0});  // 8 bits, deflate, filtered rows, no interlace
    Chunk(out, "IHDR", header);
    if (form.colourType == 3) {
        std::vector<uint8_t> plte, trns;
        for (uint32_t c : form.palette) {
            plte.insert(plte.end(), {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8)});
            if ((c & 0xff) != 255) trns.push_back(static_cast<uint8_t>(c & 0xff));
        }
        Chunk(out, "PLTE", plte);
        if (!trns.empty()) Chunk(out, "tRNS", trns);
    }
    Chunk(out, "IDAT", data);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace

// The pictures are the bulk of the game's download, so each is squeezed without changing a pixel:
// every lossless colour form and every way of filtering the rows is tried with zlib at its best
// level, and the smallest is deflated once more by Zopfli.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("a PNG needs width x height RGBA pixels");
    const std::vector<Form> forms = LosslessForms(rgba);
    const Form* bestForm = nullptr;
    std::vector<uint8_t> bestRows;
    size_t bestSize = 0;
    for (const Form& form : forms) {
        for (int filter = -1; filter < 5; ++filter) {
            if (form.colourType == 3 && filter > 0) break;  // filters rarely help palette indexes
            auto rows = Filtered(form.pixels, width, height, form.step, filter);
            const size_t size = Deflate(rows).size() + form.palette.size() * 4;
            if (!bestForm || size < bestSize) bestForm = &form, bestSize = size, bestRows.swap(rows);
        }
    }
    // zlib is quick enough to try every way; only the winner is worth Zopfli's long search.
    return Png(*bestForm, DeflateSmallest(bestRows), width, height);
}

}  // namespace assetgen
