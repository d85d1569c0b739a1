/*
 * Fills a page of six levels around a given one; numbers, colours, icons and bar all follow from
 * the level's place in its page. The Show without arguments passes on the controller's level, or 1
 * when there is no controller.
 */
#include "ui/UILevelGroup.h"

#include <string>

#include "flow/GameController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UILevelGroup, "UILevelGroup") {
    type.Field("slider", &UILevelGroup::slider)
        .Field("levelOff", &UILevelGroup::levelOff)
        .Field("levelOn", &UILevelGroup::levelOn)
        .Field("levelActive", &UILevelGroup::levelActive)
        .Field("levelTextArray", &UILevelGroup::levelTextArray)
        .Field("levelIconArray", &UILevelGroup::levelIconArray);
}

void UILevelGroup::Show() {
    GameController* gc = GameController::Instance();
    Show(gc ? gc->CurrentLevel() : 1);
}

void UILevelGroup::Show(int level) {
    const int r = level % NUMBER_PER_PAGE;
    // Level 8 gives r = 2 and first = 8 - 1 = 7, a page of 7 to 12; level 12 gives r = 0 and first
    // = 12 - 5 = 7, the same page.
    const int first = level - (level - 1) % NUMBER_PER_PAGE;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    for (size_t j = 0; j < levelTextArray.size(); ++j) {
        const int shown = first + static_cast<int>(j);
        engine::Text* text = levelTextArray[j].get();
        engine::Image* icon = j < levelIconArray.size() ? levelIconArray[j].get() : nullptr;
        if (text) {
            text->text = std::to_string(shown);
            text->fontSize = shown >= 100 ? 42 : 48;
        }
        // The current level is marked wherever it sits, the last slot of a page included.
        const int slot = static_cast<int>(j);
        const int current = r == 0 ? NUMBER_PER_PAGE - 1 : r - 1;
        const bool passed = slot < current;
        const bool active = slot == current;
        if (text) text->color = passed || active ? engine::Color::white() : grey;
        if (icon) icon->sprite = active ? levelActive : passed ? levelOn : levelOff;
    }
    // Six slots have five gaps between them: level 8 fills (2 - 1) / 5 = 0.2, the sixth slot the
    // whole bar.
    if (slider) slider->fillAmount = r == 0 ? 1.0f : (r - 1) / 5.0f;
}
