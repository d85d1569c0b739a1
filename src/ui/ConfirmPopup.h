#pragma once
// The two-button question (the exit confirmation): created hidden, filled with term keys by the
// caller, then shown. The no button always closes it; the yes button runs only the caller's action.
#include <functional>
#include <string>

#include "ui/ModalPopup.h"

class ConfirmPopup : public ModalPopupOf<ConfirmPopup> {
    ENGINE_TYPE(ConfirmPopup);

public:
    static constexpr const engine::Template* Tessaly::RateApp::DialogSetting::*TEMPLATE =
        &Tessaly::RateApp::DialogSetting::confirmPopup;

    ConfirmPopup& SetPositiveButton(const std::string& key, std::function<void()> action = {});
    ConfirmPopup& SetNegativeButton(const std::string& key, std::function<void()> action = {});

    // Set in the template (with the title and the message).
    engine::Ref<engine::LocalizedText> yesBtnText;
    engine::Ref<engine::LocalizedText> noBtnText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

protected:
    engine::Button* ClosingButton() const override { return noButton.get(); }
};
