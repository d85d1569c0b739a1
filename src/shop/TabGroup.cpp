/*
 * Switches tabs by child position. Start checks that headers and contents pair up and hooks up the
 * header buttons; a tap then reaches OnTabChange, which restyles the old and new tab, stores the
 * new index and raises the onTabChange event.
 */
#include "shop/TabGroup.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(TabGroup, "TabGroup") {
    type.Field("headerOff", &TabGroup::headerOff)
        .Field("headerOn", &TabGroup::headerOn)
        .Field("tabTitle", &TabGroup::tabTitle)
        .Field("tabHeader", &TabGroup::tabHeader)
        .Field("tabContent", &TabGroup::tabContent)
        .Field("onTabChange", &TabGroup::onTabChange)
        .Field("currentTabIdx", &TabGroup::currentTabIdx)
        .Method("OnTabChange", &TabGroup::OnTabChange);
}

namespace {
// Null for a missing container or an index out of range, so OnTabChange simply skips a tab that
// has no title.
engine::GameObject* ChildAt(const engine::Ref<engine::RectTransform>& parent, int idx) {
    if (!parent || idx < 0 || idx >= parent->transform().ChildCount()) return nullptr;
    return &parent->transform().GetChild(idx)->gameObject();
}
}  // namespace

void TabGroup::Start() {
    const int headers = tabHeader ? tabHeader->transform().ChildCount() : 0;
    const int contents = tabContent ? tabContent->transform().ChildCount() : 0;
    if (headers != contents) {
        engine::Debug::LogError(MISMATCH_ERROR);
        inert_ = true;
        return;
    }
    // ChildAt cannot return null in this loop, since i stays below tabHeader's own child count.
    for (int i = 0; i < headers; ++i)
        if (auto* button = ChildAt(tabHeader, i)->GetComponent<engine::Button>())
            button->onClick.AddListener([this, i] { OnTabChange(i); });
}

void TabGroup::OnTabChange(int idx) {
    if (inert_ || idx == currentTabIdx) return;
    if (auto* go = ChildAt(tabHeader, currentTabIdx))
        if (auto* image = go->GetComponent<engine::Image>()) image->sprite = headerOff;
    if (auto* go = ChildAt(tabHeader, idx))
        if (auto* image = go->GetComponent<engine::Image>()) image->sprite = headerOn;
    for (const auto* container : {&tabTitle, &tabContent}) {
        if (auto* go = ChildAt(*container, currentTabIdx)) go->SetActive(false);
        if (auto* go = ChildAt(*container, idx)) go->SetActive(true);
    }
    // Stored before the event is raised, because ShopManager::OnTabChange reads the new tab
    // through CurrentTab().
    currentTabIdx = idx;
    onTabChange.Invoke();
}
