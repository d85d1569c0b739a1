/*
 * Binds the question popup's template fields by name and passes both answers to the base's
 * SetAnswer, which labels the button and adds the action.
 */
#include "ui/ConfirmPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"

ENGINE_REGISTER_COMPONENT(ConfirmPopup, "ConfirmPopup") {
    type.Field("title", &ConfirmPopup::title)
        .Field("message", &ConfirmPopup::message)
        .Field("yesBtnText", &ConfirmPopup::yesBtnText)
        .Field("noBtnText", &ConfirmPopup::noBtnText)
        .Field("yesButton", &ConfirmPopup::yesButton)
        .Field("noButton", &ConfirmPopup::noButton)
        .Method("Close", &ConfirmPopup::Close);
}

ConfirmPopup& ConfirmPopup::SetPositiveButton(const std::string& key, std::function<void()> action) {
    SetAnswer(yesBtnText, yesButton, key, std::move(action));
    return *this;
}

// Call this before Show(), which adds Close to the same button; the caller's action then stands
// ahead of the closing.
ConfirmPopup& ConfirmPopup::SetNegativeButton(const std::string& key, std::function<void()> action) {
    SetAnswer(noBtnText, noButton, key, std::move(action));
    return *this;
}
