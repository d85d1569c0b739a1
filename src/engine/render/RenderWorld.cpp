/*
 * Keeps the renderer list and the grid in step: listIndex_ is a renderer's slot in the list, set
 * on joining, rewritten when another's leaving moves it, and -1 once out.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGrid.h"

namespace engine {

RenderWorld::RenderWorld() : grid_(std::make_unique<RenderGrid>()) {}

RenderWorld::~RenderWorld() {
    // Renderers still in (a world torn down before its objects) stop hearing of it.
    for (MeshRenderer* r : renderers_) {
        grid_->Remove(*r);
        r->world_ = nullptr;
        r->listIndex_ = -1;
    }
}

void RenderWorld::AddRenderer(MeshRenderer& r) {
    r.listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    grid_->Add(r);
}

void RenderWorld::RemoveRenderer(MeshRenderer& r) {
    const int at = r.listIndex_;
    // Leaving twice, or leaving a world that does not hold this renderer, changes nothing.
    if (at < 0 || static_cast<size_t>(at) >= renderers_.size() || renderers_[static_cast<size_t>(at)] != &r) return;
    grid_->Remove(r);
    MeshRenderer* last = renderers_.back();
    // With three in the list, removing slot 0 moves slot 2's renderer to 0.
    renderers_[static_cast<size_t>(at)] = last;
    last->listIndex_ = at;
    renderers_.pop_back();
    // Must follow the write to last: when r is itself the final entry, that write gave it its old
    // index back.
    r.listIndex_ = -1;
}

void RenderWorld::ShapeChanged(MeshRenderer& r) { grid_->Refile(r); }

}  // namespace engine
