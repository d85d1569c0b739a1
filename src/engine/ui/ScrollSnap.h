#pragma once
// A horizontal paged view: panels side by side inside a content rectangle, one page (the view's
// own width) each, swiped a page at a time. A drag moves the content with the finger; on release
// it snaps to the nearest page, or to the next one in the swipe's direction once the swipe has
// covered `swipeThreshold` of a page. Panels are numbered from 0, left to right.
//
// Put it on the view's object with a touch-taking graphic there (so swipes between cells are
// caught) and `content` as its child; the view places the content and its panels itself.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollSnap : public Behaviour, public PointerHandler {
    ENGINE_TYPE(ScrollSnap);

public:
    /// Makes `panel` the page with the given number: moved under the content and sized to a page.
    void AddPanel(int number, RectTransform& panel);
    /// Scrolls (animated) to a panel; numbers outside are clamped to the panels there are.
    void GoToPanel(int number);
    /// Jumps to a panel without animation.
    void SetPanelImmediately(int number);
    void NextPanel() { GoToPanel(CurrentPanel() + 1); }
    void PreviousPanel() { GoToPanel(CurrentPanel() - 1); }
    /// The panel shown, or being scrolled to.
    int CurrentPanel() const { return current_; }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    RectTransform* Panel(int number) const;
    /// Whether the view is following a finger or snapping.
    bool IsMoving() const { return dragging_ || animating_; }
    /// The scroll position in pages (0 = first panel, 1.5 = halfway between the second and third).
    float ScrollPosition() const { return scroll_; }

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    Ref<RectTransform> content;
    /// Seconds of the snap animation.
    float snapDuration = 0.25f;
    /// Fraction of a page a swipe must cover to turn the page.
    float swipeThreshold = 0.15f;
    /// Raised with the new panel number when the current panel changes.
    ActionEvent<int> onPanelChanged;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float PageWidth() const;
    void SetCurrent(int number);
    void Place();
    std::vector<Ref<RectTransform>> panels_;
    int current_ = 0;
    float scroll_ = 0;
    bool dragging_ = false;
    int dragStartPanel_ = 0;
    float dragStartScroll_ = 0;
    bool animating_ = false;
    float animFrom_ = 0;
    float animTime_ = 0;
};

}  // namespace engine
