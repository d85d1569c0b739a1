#pragma once
// The shop's tabs (hats, characters, cubes): the n-th child of the title, header and content
// containers belongs to tab n. Opening a tab swaps the header looks, shows its title and grid, and
// tells the shop.
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/RectTransform.h"

class TabGroup : public engine::Behaviour {
    ENGINE_TYPE(TabGroup);

public:
    static inline const std::string MISMATCH_ERROR = "Child number of tab header and tab content not match!";

    int CurrentTab() const { return currentTabIdx; }
    void OnTabChange(int idx);

    void Start() override;

    const engine::Sprite* headerOff = nullptr;
    const engine::Sprite* headerOn = nullptr;
    engine::Ref<engine::RectTransform> tabTitle;
    engine::Ref<engine::RectTransform> tabHeader;
    engine::Ref<engine::RectTransform> tabContent;
    engine::ActionEvent<> onTabChange;
    int currentTabIdx = 0;

private:
    // A group whose headers and contents do not pair up takes no taps.
    bool inert_ = false;
};
