/*
 * Keeps one scroll position, measured in pages, and derives the place of the content and its
 * panels from it. Drags change that position directly, while GoToPanel starts an animation that
 * Update carries towards the current panel; both end in Place. Starting a drag stops a running
 * animation, and releasing it picks a panel and hands over to GoToPanel. The current panel changes
 * as soon as a target is chosen, so onPanelChanged is raised before the animated scroll arrives.
 */
#include "engine/ui/ScrollSnap.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

namespace engine {

// Null for a number out of range, and also for a page that has no panel assigned.
RectTransform* ScrollSnap::Panel(int number) const {
    if (number < 0 || number >= PanelCount()) return nullptr;
    return panels_[static_cast<size_t>(number)].get();
}

void ScrollSnap::AddPanel(int number, RectTransform& panel) {
    if (number < 0) return;
    // Gaps count as pages: adding number 3 to an empty view makes four pages, the first three
    // blank until panels are added for them.
    if (number >= PanelCount()) panels_.resize(static_cast<size_t>(number) + 1);
    panels_[static_cast<size_t>(number)] = &panel;
    if (RectTransform* c = content.get(); c && panel.transform().Parent() != &c->transform())
        panel.transform().SetParent(&c->transform(), false);
    Place();
}

void ScrollSnap::GoToPanel(int number) {
    if (PanelCount() == 0) return;
    const int target = Mathf::Clamp(number, 0, PanelCount() - 1);
    // Starting from the present scroll position lets a new target take over in mid-animation
    // without a jump.
    animFrom_ = scroll_;
    animTime_ = 0;
    animating_ = scroll_ != static_cast<float>(target);
    SetCurrent(target);
    if (!animating_) Place();
}

void ScrollSnap::SetPanelImmediately(int number) {
    if (PanelCount() == 0) return;
    const int target = Mathf::Clamp(number, 0, PanelCount() - 1);
    animating_ = false;
    scroll_ = static_cast<float>(target);
    SetCurrent(target);
    Place();
}

void ScrollSnap::SetCurrent(int number) {
    if (number == current_) return;
    // Stored before the event, so a listener that reads CurrentPanel gets the new number.
    current_ = number;
    onPanelChanged.Invoke(number);
}

float ScrollSnap::PageWidth() const { return RectTransform::Of(gameObject()).Size().x; }

void ScrollSnap::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    animating_ = false;
    dragStartPanel_ = current_;
    dragStartScroll_ = scroll_;
}

void ScrollSnap::OnDrag(const PointerEventData& e) {
    const float w = PageWidth();
    const float scale = transform().LossyScale().x;
    if (w <= 0 || scale == 0) return;
    // The finger drags the content: moving right shows the panels to the left.
    const float last = static_cast<float>(std::max(PanelCount() - 1, 0));
    // Screen pixels become local units through the scale, then pages through the width: 200 pixels
    // to the right at scale 2 on a page 400 wide move the scroll from 1 to 0.75. The clamp stops
    // the drag at the first and last page.
    scroll_ = Mathf::Clamp(scroll_ - e.delta.x / scale / w, 0.0f, last);
    Place();
}

void ScrollSnap::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (PanelCount() == 0) return;
    int target = Mathf::RoundToInt(scroll_);
    const float swiped = scroll_ - dragStartScroll_;
    // A short swipe rounds back to its starting panel, so the threshold decides: from 1 to 1.2
    // rounds to 1, but 0.2 reaches the default 0.15 and the target becomes 2. GoToPanel clamps a
    // target beyond either end.
    if (target == dragStartPanel_ && std::fabs(swiped) >= swipeThreshold) target += swiped > 0 ? 1 : -1;
    GoToPanel(target);
}

void ScrollSnap::Awake() {
    if (!content && transform().ChildCount() > 0)
        content = transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
}

void ScrollSnap::Update() {
    if (!animating_) return;
    // Unscaled time keeps the snap running when game time is slowed or stopped.
    animTime_ += Time::unscaledDeltaTime();
    const float t = snapDuration > 0 ? Mathf::Clamp01(animTime_ / snapDuration) : 1.0f;
    // Fast at first, slow at the end: halfway through the time, 1 - 0.125 = 0.875 of the distance
    // is covered.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic
    scroll_ = Mathf::LerpUnclamped(animFrom_, static_cast<float>(current_), eased);
    if (t >= 1) {
        // Lands on the exact whole number, which GoToPanel compares against to see whether it
        // needs to animate.
        scroll_ = static_cast<float>(current_);
        animating_ = false;
    }
    Place();
}

// The screen may have changed size since the last frame: pages follow the view's width.
void ScrollSnap::LateUpdate() { Place(); }

void ScrollSnap::Place() {
    RectTransform* c = content.get();
    if (!c) return;
    const float w = PageWidth();
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({w * static_cast<float>(PanelCount()), 0});
    // The content hangs from the view's left edge and slides left as the scroll grows. With pages
    // 400 wide and scroll 1 it sits at -400, so panel 1, centred at 600 in the content, appears at
    // 200, the middle of the view.
    c->SetAnchoredPosition({-scroll_ * w, 0});
    for (int i = 0; i < PanelCount(); ++i) {
        RectTransform* p = panels_[static_cast<size_t>(i)].get();
        if (!p) continue;
        p->SetAnchors({0, 0}, {0, 1});
        p->SetPivot({0.5f, 0.5f});
        p->SetSizeDelta({w, 0});
        p->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * w, 0});
    }
}

ENGINE_REGISTER_COMPONENT(ScrollSnap, "ScrollSnap") {
    type.Field("content", &ScrollSnap::content)
        .Field("snapDuration", &ScrollSnap::snapDuration)
        .Field("swipeThreshold", &ScrollSnap::swipeThreshold)
        .Field("onPanelChanged", &ScrollSnap::onPanelChanged)
        .Method("GoToPanel", &ScrollSnap::GoToPanel)
        .Method("NextPanel", &ScrollSnap::NextPanel)
        .Method("PreviousPanel", &ScrollSnap::PreviousPanel);
}

}  // namespace engine
