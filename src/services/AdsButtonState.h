#pragma once
// Marks a button that leads to an advertisement (it carries no behaviour of its own).
#include "engine/Engine.h"

class AdsButtonState : public engine::Behaviour {
    ENGINE_TYPE(AdsButtonState);
};
