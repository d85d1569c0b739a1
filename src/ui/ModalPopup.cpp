/*
 * Carries a popup from hidden copy to destruction: Awake hides it, the setters fill it in, Show()
 * activates it and Close destroys it. OnEnable and OnDisable keep its screen stack entry in step
 * with its visibility.
 */
#include "ui/ModalPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenStack.h"

void ModalPopup::Awake() { gameObject().SetActive(false); }

// While it shows, back answers it the way its closing button does.
void ModalPopup::OnEnable() {
    ScreenStack::Opened(*this, [self = engine::Ref<ModalPopup>(this)] {
        if (!self) return;
        if (engine::Button* closing = self->ClosingButton())
            closing->Press();
        else
            self->Close();
    });
}

void ModalPopup::OnDisable() { ScreenStack::Closed(*this); }

void ModalPopup::SetTitleTerm(const std::string& key) {
    if (title) title->SetTerm(key);
}

void ModalPopup::SetMessageTerm(const std::string& key) {
    if (message) message->SetTerm(key);
}

void ModalPopup::SetAnswer(const engine::Ref<engine::LocalizedText>& label, const engine::Ref<engine::Button>& button,
                           const std::string& key, std::function<void()> action) {
    if (label) label->SetTerm(key);
    // An empty std::function throws when called, so it is not added as a handler.
    if (action && button) button->onClick.AddListener(std::move(action));
}

void ModalPopup::Show() {
    // Added at show time, after the setters, so that Close stands behind the caller's action.
    if (engine::Button* closing = ClosingButton()) closing->onClick.AddListener(this, &ModalPopup::Close);
    gameObject().SetActive(true);
}

void ModalPopup::Close() { engine::Destroy(&gameObject()); }
