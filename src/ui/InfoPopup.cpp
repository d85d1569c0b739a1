/*
 * Binds the notice popup's template fields and gives its single button a label and an action,
 * through the base's SetAnswer.
 */
#include "ui/InfoPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"

using Tessaly::RateApp::InfoPopup;

ENGINE_REGISTER_COMPONENT(Tessaly::RateApp::InfoPopup, "InfoPopup") {
    type.Field("title", &InfoPopup::title)
        .Field("message", &InfoPopup::message)
        .Field("buttonText", &InfoPopup::buttonText)
        .Field("button", &InfoPopup::button)
        .Method("Close", &InfoPopup::Close);
}

// Without an action no handler is added here; Show() still makes the button close the popup.
InfoPopup& InfoPopup::SetButton(const std::string& key, std::function<void()> action) {
    SetAnswer(buttonText, button, key, std::move(action));
    return *this;
}
