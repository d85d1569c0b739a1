#include "ui/ConfirmPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/DialogSetting.h"
#include "ui/ScreenStack.h"

ENGINE_REGISTER_COMPONENT(ConfirmPopup, "ConfirmPopup") {
    type.Field("title", &ConfirmPopup::title)
        .Field("message", &ConfirmPopup::message)
        .Field("yesBtnText", &ConfirmPopup::yesBtnText)
        .Field("noBtnText", &ConfirmPopup::noBtnText)
        .Field("yesButton", &ConfirmPopup::yesButton)
        .Field("noButton", &ConfirmPopup::noButton)
        .Method("Close", &ConfirmPopup::Close);
}

ConfirmPopup* ConfirmPopup::Create(engine::Transform* parent) {
    const auto* setting = Tessaly::RateApp::DialogSetting::Load();
    if (!setting || !setting->confirmPopup) return nullptr;
    return engine::Instantiate<ConfirmPopup>(*setting->confirmPopup, parent);
}

void ConfirmPopup::Awake() { gameObject().SetActive(false); }

// While it shows, back answers it the way its no button does.
void ConfirmPopup::OnEnable() {
    ScreenStack::Opened(*this, [self = engine::Ref<ConfirmPopup>(this)] {
        if (!self) return;
        if (self->noButton)
            self->noButton->Press();
        else
            self->Close();
    });
}

void ConfirmPopup::OnDisable() { ScreenStack::Closed(*this); }

ConfirmPopup& ConfirmPopup::SetTitle(const std::string& key) {
    if (title) title->SetTerm(key);
    return *this;
}

ConfirmPopup& ConfirmPopup::SetMessage(const std::string& key) {
    if (message) message->SetTerm(key);
    return *this;
}

ConfirmPopup& ConfirmPopup::SetPositiveButton(const std::string& key, std::function<void()> action) {
    if (yesBtnText) yesBtnText->SetTerm(key);
    if (action && yesButton) yesButton->onClick.AddListener(std::move(action));
    return *this;
}

ConfirmPopup& ConfirmPopup::SetNegativeButton(const std::string& key, std::function<void()> action) {
    if (noBtnText) noBtnText->SetTerm(key);
    if (action && noButton) noButton->onClick.AddListener(std::move(action));
    return *this;
}

void ConfirmPopup::Show() {
    if (noButton) noButton->onClick.AddListener(this, &ConfirmPopup::Close);
    gameObject().SetActive(true);
}

void ConfirmPopup::Close() { engine::Destroy(&gameObject()); }
