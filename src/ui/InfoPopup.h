#pragma once
// The one-button notice: created hidden, filled with term keys by the caller, then shown; its
// button runs the caller's action and closes it.
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace engine {
class Button;
class LocalizedText;
}  // namespace engine

namespace Tessaly::RateApp {

class InfoPopup : public engine::Behaviour {
    ENGINE_TYPE(InfoPopup);

public:
    // A new popup under parent, hidden until Show().
    static InfoPopup* Create(engine::Transform* parent);

    InfoPopup& SetTitle(const std::string& key);
    InfoPopup& SetMessage(const std::string& key);
    InfoPopup& SetButton(const std::string& key, std::function<void()> action = {});
    void Show();
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Set in the template.
    engine::Ref<engine::LocalizedText> title;
    engine::Ref<engine::LocalizedText> message;
    engine::Ref<engine::LocalizedText> buttonText;
    engine::Ref<engine::Button> button;
};

}  // namespace Tessaly::RateApp
