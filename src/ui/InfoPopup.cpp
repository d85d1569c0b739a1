#include "ui/InfoPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/DialogSetting.h"
#include "ui/ScreenStack.h"

using Tessaly::RateApp::InfoPopup;

ENGINE_REGISTER_COMPONENT(Tessaly::RateApp::InfoPopup, "InfoPopup") {
    type.Field("title", &InfoPopup::title)
        .Field("message", &InfoPopup::message)
        .Field("buttonText", &InfoPopup::buttonText)
        .Field("button", &InfoPopup::button)
        .Method("Close", &InfoPopup::Close);
}

InfoPopup* InfoPopup::Create(engine::Transform* parent) {
    const auto* setting = DialogSetting::Load();
    if (!setting || !setting->infoPopup) return nullptr;
    return engine::Instantiate<InfoPopup>(*setting->infoPopup, parent);
}

void InfoPopup::Awake() { gameObject().SetActive(false); }

// While it shows, back presses its one button.
void InfoPopup::OnEnable() {
    ScreenStack::Opened(*this, [self = engine::Ref<InfoPopup>(this)] {
        if (!self) return;
        if (self->button)
            self->button->Press();
        else
            self->Close();
    });
}

void InfoPopup::OnDisable() { ScreenStack::Closed(*this); }

InfoPopup& InfoPopup::SetTitle(const std::string& key) {
    if (title) title->SetTerm(key);
    return *this;
}

InfoPopup& InfoPopup::SetMessage(const std::string& key) {
    if (message) message->SetTerm(key);
    return *this;
}

InfoPopup& InfoPopup::SetButton(const std::string& key, std::function<void()> action) {
    if (buttonText) buttonText->SetTerm(key);
    if (action && button) button->onClick.AddListener(std::move(action));
    return *this;
}

void InfoPopup::Show() {
    if (button) button->onClick.AddListener(this, &InfoPopup::Close);
    gameObject().SetActive(true);
}

void InfoPopup::Close() { engine::Destroy(&gameObject()); }
