#pragma once
// The one-button notice: created hidden, filled with term keys by the caller, then shown; its
// button runs the caller's action and closes it.
#include <functional>
#include <string>

#include "ui/ModalPopup.h"

namespace Tessaly::RateApp {

class InfoPopup : public ModalPopupOf<InfoPopup> {
    ENGINE_TYPE(InfoPopup);

public:
    static constexpr const engine::Template* DialogSetting::*TEMPLATE = &DialogSetting::infoPopup;

    InfoPopup& SetButton(const std::string& key, std::function<void()> action = {});

    // Set in the template (with the title and the message).
    engine::Ref<engine::LocalizedText> buttonText;
    engine::Ref<engine::Button> button;

protected:
    engine::Button* ClosingButton() const override { return button.get(); }
};

}  // namespace Tessaly::RateApp
