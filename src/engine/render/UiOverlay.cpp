#include "engine/render/UiOverlay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Runtime.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using Bounds = UiOverlay::Bounds;

Bounds BoundsOf(const UiDrawItem& item) {
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const UiVertex& v : item.triangles) {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<size_t> UiOverlay::BatchOrder(const std::vector<UiDrawItem>& items) {
    Scratch scratch;
    std::vector<size_t> order;
    BatchOrder(items, scratch, order);
    return order;
}

void UiOverlay::BatchOrder(const std::vector<UiDrawItem>& items, Scratch& s, std::vector<size_t>& order) {
    // Each graphic gets a layer: one above every earlier graphic it overlaps that uses another
    // texture, level with those that use the same one. Graphics of one layer and one texture are
    // then drawn together; inside a layer only same-texture graphics overlap, and they keep their
    // order, so the picture is the one the hierarchy asks for.
    const size_t n = items.size();
    s.bounds.resize(n);
    s.layer.assign(n, 0);
    s.textureRank.assign(n, 0);
    s.seen.clear();
    for (size_t i = 0; i < n; ++i) {
        s.bounds[i] = BoundsOf(items[i]);
        auto it = std::find(s.seen.begin(), s.seen.end(), items[i].texture);
        s.textureRank[i] = static_cast<int>(it - s.seen.begin());
        if (it == s.seen.end()) s.seen.push_back(items[i].texture);
        for (size_t j = 0; j < i; ++j) {
            if (!s.bounds[i].Overlaps(s.bounds[j])) continue;
            const int above = s.layer[j] + (items[j].texture == items[i].texture ? 0 : 1);
            s.layer[i] = std::max(s.layer[i], above);
        }
    }
    order.resize(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // Ties keep the hierarchy's order (by index: a stable sort would want a buffer of its own).
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (s.layer[a] != s.layer[b]) return s.layer[a] < s.layer[b];
        if (s.textureRank[a] != s.textureRank[b]) return s.textureRank[a] < s.textureRank[b];
        return a < b;
    });
}

void UiOverlay::DrawOverlay(QuadBatch& batch, int, int) {
    items_.clear();
    lastItems_ = 0;
    // A scene without a canvas has no interface module, and drawing makes none.
    UiSystem* ui = Runtime::Current().Find<UiSystem>();
    if (!ui) return;
    ui->LayOutIfNew();
    ui->CollectDrawList(items_);
    lastItems_ = static_cast<int>(items_.size());
    BatchOrder(items_, scratch_, order_);
    for (size_t i : order_) {
        const UiDrawItem& item = items_[i];
        const uint8_t c[4] = {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        vertices_.clear();
        for (const UiVertex& v : item.triangles) vertices_.push_back({v.position, v.uv, {c[0], c[1], c[2], c[3]}});
        batch.DrawTriangles(item.texture, vertices_.data(), vertices_.size());
    }
}

}  // namespace engine
