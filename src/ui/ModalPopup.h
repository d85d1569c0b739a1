#pragma once
// The popup of the dialog family, in its two forms: the question with a yes and a no button
// (ConfirmPopup) and the notice with one button (InfoPopup). Copied hidden from its template in
// "DialogSetting", filled with term keys by the caller, then shown. Its closing button (the no
// button of a question, the one button of a notice) closes it after the caller's action, and the
// back key presses that button while it shows; the yes button runs only the caller's action.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "ui/DialogSetting.h"

namespace engine {
class Button;
class LocalizedText;
}  // namespace engine

class ModalPopup : public engine::Behaviour {
public:
    void Show();
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Set in the template.
    engine::Ref<engine::LocalizedText> title;
    engine::Ref<engine::LocalizedText> message;

protected:
    /// The button that closes the popup, or null (back then closes it at once).
    virtual engine::Button* ClosingButton() const = 0;
    void SetTitleTerm(const std::string& key);
    void SetMessageTerm(const std::string& key);
    /// Labels an answer button with `key`; `action`, if given, joins its tap handlers.
    static void SetAnswer(const engine::Ref<engine::LocalizedText>& label, const engine::Ref<engine::Button>& button,
                          const std::string& key, std::function<void()> action);
};

// The setters of a form return the form itself, so that calls chain.
template <class Form>
class ModalPopupOf : public ModalPopup {
public:
    /// A new popup of this form under parent, hidden until Show(); null without its template.
    static Form* Create(engine::Transform* parent) {
        const auto* setting = Tessaly::RateApp::DialogSetting::Load();
        const engine::Template* copy = setting ? setting->*Form::TEMPLATE : nullptr;
        return copy ? engine::Instantiate<Form>(*copy, parent) : nullptr;
    }
    Form& SetTitle(const std::string& key) {
        SetTitleTerm(key);
        return static_cast<Form&>(*this);
    }
    Form& SetMessage(const std::string& key) {
        SetMessageTerm(key);
        return static_cast<Form&>(*this);
    }
};
