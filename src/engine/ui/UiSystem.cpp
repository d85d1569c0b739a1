#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Places the active children of `t` inside `parent` (t's own Rect(); null when t is no interface
// element, so its children are placed by their owners), each child's rectangle handed down.
void LayOut(Transform& t, const Rect* parent) {
    for (Transform* child : t.Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveInHierarchy()) continue;
        RectTransform* r = go.GetComponent<RectTransform>();
        if (!r) {
            LayOut(*child, nullptr);
            continue;
        }
        const Rect inParent = r->RectIn(parent ? *parent : Rect{});
        if (parent) r->Place(inParent);
        const Vector2 pivot = r->Pivot();
        const Rect own{-pivot.x * inParent.width, -pivot.y * inParent.height, inParent.width, inParent.height};
        LayOut(*child, &own);
    }
}

bool DrawnOnItsOwn(const GameObject& go) {
    const auto* c = go.GetComponent<Canvas>();
    return c && c->Enabled() && c->overrideSorting && !c->IsRootCanvas();
}

// A nested canvas that sorts itself is visited as a canvas of its own, not inside its parent.
template <class Fn>
void VisitGraphics(GameObject& go, Fn&& fn, bool top = true) {
    if (!go.ActiveInHierarchy()) return;
    if (!top && DrawnOnItsOwn(go)) return;
    // By index: what a visit does may add components, never remove them (that waits for the
    // frame's end).
    const auto& components = go.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* g = detail::ComponentAs<Graphic>(components[i].get()); g && g->Enabled()) fn(*g);
    for (Transform* child : go.transform().Children()) VisitGraphics(child->gameObject(), fn, false);
}

}  // namespace

void UiSystem::AfterLateUpdate(float) { UpdateLayout(); }

void UiSystem::AddCanvas(Canvas& c) {
    RemoveCanvas(c);
    canvases_.push_back({Ref<Canvas>(c), nextOrder_++});
    canvasSinceLayout_ = true;
}

void UiSystem::RemoveCanvas(Canvas& c) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Entry& e) { return !e.canvas || e.canvas.get() == &c; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::Canvases() const { return LiveCanvases(); }

const std::vector<Canvas*>& UiSystem::LiveCanvases() const {
    liveEntries_.clear();
    for (const Entry& e : canvases_)
        if (Canvas* c = e.canvas.get(); c && c->IsActiveAndEnabled() && (c->overrideSorting || c->IsRootCanvas()))
            liveEntries_.push_back(&e);
    // Orders are unique, so a plain sort keeps the order of equal sorting orders (and needs no
    // buffer of its own).
    std::sort(liveEntries_.begin(), liveEntries_.end(), [](const Entry* a, const Entry* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->order < b->order;
    });
    live_.clear();
    for (const Entry* e : liveEntries_) live_.push_back(e->canvas.get());
    return live_;
}

void UiSystem::UpdateLayout() {
    canvasSinceLayout_ = false;
    const std::vector<Canvas*>& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i) {
        Canvas* c = live[i];
        if (!c->IsRootCanvas()) continue;  // laid out with the canvas it sits in
        c->UpdatePlacement();
        const Rect own = c->rectTransform().Rect();
        LayOut(c->transform(), &own);
    }
}

void UiSystem::OnObjectActivated(GameObject& go) {
    if (!Canvas::Of(go)) return;
    if (auto* r = go.GetComponent<RectTransform>()) {
        r->ApplyLayout();
        const Rect own = r->Rect();
        LayOut(go.transform(), &own);
    } else {
        LayOut(go.transform(), nullptr);
    }
}

void UiSystem::ForEachGraphic(const std::function<void(Graphic&)>& fn) const {
    const std::vector<Canvas*>& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i) VisitGraphics(live[i]->gameObject(), fn);
}

Graphic* UiSystem::Raycast(Vector2 p) const {
    Graphic* top = nullptr;
    const std::vector<Canvas*>& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i)
        VisitGraphics(live[i]->gameObject(), [&](Graphic& g) {
            if (g.TakesTouches() && g.rectTransform().ContainsWorldPoint(p)) top = &g;
        });
    return top;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
    out.clear();
    vertices_.clear();
    counts_.clear();
    // A copy: building a graphic's geometry may look at the canvases again.
    drawing_.assign(LiveCanvases().begin(), LiveCanvases().end());
    for (Canvas* c : drawing_) {
        VisitGraphics(c->gameObject(), [&](Graphic& g) {
            UiDrawItem item;
            item.graphic = &g;
            item.canvas = c;
            item.color = g.RenderColor();
            if (item.color.a <= 0) return;
            const size_t first = vertices_.size();
            g.BuildGeometry(vertices_, item.texture);
            if (vertices_.size() == first) return;
            const Matrix4x4 m = g.transform().LocalToWorldMatrix();
            for (size_t i = first; i < vertices_.size(); ++i) {
                UiVertex& v = vertices_[i];
                const Vector3 w = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {w.x, w.y};
            }
            out.push_back(item);
            counts_.push_back(vertices_.size() - first);
        });
    }
    // The store has stopped growing: each item's triangles follow the last one's.
    size_t first = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].triangles = {vertices_.data() + first, counts_[i]};
        first += counts_[i];
    }
}

}  // namespace engine
