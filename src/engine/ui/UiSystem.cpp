#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void LayOut(Transform& t) {
    for (Transform* child : t.Children()) {
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->ApplyLayout();
        LayOut(*child);
    }
}

bool DrawnOnItsOwn(const GameObject& go) {
    const auto* c = go.GetComponent<Canvas>();
    return c && c->Enabled() && c->overrideSorting && !c->IsRootCanvas();
}

// A nested canvas that sorts itself is visited as a canvas of its own, not inside its parent.
void VisitGraphics(GameObject& go, const std::function<void(Graphic&)>& fn, bool top = true) {
    if (!go.ActiveInHierarchy()) return;
    if (!top && DrawnOnItsOwn(go)) return;
    std::vector<Graphic*> here;
    go.GetComponents(here);
    for (Graphic* g : here)
        if (g->Enabled()) fn(*g);
    for (Transform* child : go.transform().Children()) VisitGraphics(child->gameObject(), fn, false);
}

}  // namespace

void UiSystem::AfterLateUpdate(float) { UpdateLayout(); }

void UiSystem::AddCanvas(Canvas& c) {
    RemoveCanvas(c);
    canvases_.push_back({Ref<Canvas>(c), nextOrder_++});
}

void UiSystem::RemoveCanvas(Canvas& c) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Entry& e) { return !e.canvas || e.canvas.get() == &c; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<const Entry*> live;
    for (const Entry& e : canvases_)
        if (Canvas* c = e.canvas.get(); c && c->IsActiveAndEnabled() && (c->overrideSorting || c->IsRootCanvas()))
            live.push_back(&e);
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->order < b->order;
    });
    std::vector<Canvas*> out;
    for (const Entry* e : live) out.push_back(e->canvas.get());
    return out;
}

void UiSystem::UpdateLayout() {
    for (Canvas* c : Canvases()) {
        if (!c->IsRootCanvas()) continue;  // laid out with the canvas it sits in
        c->UpdatePlacement();
        LayOut(c->transform());
    }
}

void UiSystem::ForEachGraphic(const std::function<void(Graphic&)>& fn) const {
    for (Canvas* c : Canvases()) VisitGraphics(c->gameObject(), fn);
}

Graphic* UiSystem::Raycast(Vector2 p) const {
    Graphic* top = nullptr;
    ForEachGraphic([&](Graphic& g) {
        if (g.TakesTouches() && g.rectTransform().ContainsWorldPoint(p)) top = &g;
    });
    return top;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
    for (Canvas* c : Canvases()) {
        VisitGraphics(c->gameObject(), [&](Graphic& g) {
            UiDrawItem item;
            item.graphic = &g;
            item.canvas = c;
            item.color = g.RenderColor();
            if (item.color.a <= 0) return;
            g.BuildGeometry(item.triangles, item.texture);
            if (item.triangles.empty()) return;
            const Matrix4x4 m = g.transform().LocalToWorldMatrix();
            for (UiVertex& v : item.triangles) {
                const Vector3 w = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {w.x, w.y};
            }
            out.push_back(std::move(item));
        });
    }
}

}  // namespace engine
