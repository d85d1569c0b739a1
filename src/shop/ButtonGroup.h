#pragma once
// A row of image buttons of which exactly one is marked, like radio buttons; each button's click
// action in the scene calls ButtonGroupClick with its own index.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Image.h"

class ButtonGroup : public engine::Behaviour {
    ENGINE_TYPE(ButtonGroup);

public:
    // Marks the button at index; a click on the marked one still tells the listeners.
    void ButtonGroupClick(int index);

    void Start() override;

    const engine::Sprite* activeSprite = nullptr;
    const engine::Sprite* normalSprite = nullptr;
    std::vector<engine::Ref<engine::Image>> targetGraphic;
    engine::ActionEvent<> onValueChange;
    int value = 0;

private:
    void SetLook(int index, const engine::Sprite* sprite);
};
