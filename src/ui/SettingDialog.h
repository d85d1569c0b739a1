#pragma once
// The settings dialog: sound, vibration and graphics switches and the steering-sensitivity
// slider, shown from the stored settings and written back into them as the player changes them.
// It grows open and shrinks away.
#include <string>

#include "engine/Engine.h"

namespace engine {
class Slider;
}
class ToggleSwitch;

class SettingDialog : public engine::Behaviour {
    ENGINE_TYPE(SettingDialog);

public:
    // The privacy page of this build on the web (from the "DialogSetting" asset, read by
    // Create); empty: the page shipped with the game, PRIVACY_PAGE.
    static inline std::string privacyPolicyUrl;
    static inline const std::string PRIVACY_PAGE = "privacy";

    // A new dialog under parent, opening at once.
    static SettingDialog* Create(engine::Transform* parent);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Init();
    void OnSFXChange();
    void OnVibraChange();
    void OnGraphicChange();
    void IntensityChange();
    void OpenPrivacy();
    void Close();

    // Set in the template.
    engine::Ref<engine::Transform> content;
    engine::Ref<ToggleSwitch> sfxSwitch;
    engine::Ref<ToggleSwitch> virbaSwitch;
    engine::Ref<ToggleSwitch> hdSwitch;
    engine::Ref<engine::Slider> intensitySlider;
};
