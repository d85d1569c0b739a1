#pragma once
// The two-button question (the exit confirmation): created hidden, filled with term keys by the
// caller, then shown. The no button always closes it; the yes button runs only the caller's action.
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace engine {
class Button;
class LocalizedText;
}  // namespace engine

class ConfirmPopup : public engine::Behaviour {
    ENGINE_TYPE(ConfirmPopup);

public:
    // A new popup under parent, hidden until Show().
    static ConfirmPopup* Create(engine::Transform* parent);

    ConfirmPopup& SetTitle(const std::string& key);
    ConfirmPopup& SetMessage(const std::string& key);
    ConfirmPopup& SetPositiveButton(const std::string& key, std::function<void()> action = {});
    ConfirmPopup& SetNegativeButton(const std::string& key, std::function<void()> action = {});
    void Show();
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Set in the template.
    engine::Ref<engine::LocalizedText> title;
    engine::Ref<engine::LocalizedText> message;
    engine::Ref<engine::LocalizedText> yesBtnText;
    engine::Ref<engine::LocalizedText> noBtnText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
};
