/*
 * Keeps the settings dialog's controls and the stored game settings in step, and passes changes on
 * to the sound volume and the game controller. Create copies the dialog from its template,
 * OnEnable puts it on the screen stack and grows it open, and Start fills the controls from the
 * database. From then on each change handler reads its own control and writes the value straight
 * into the shared settings object. Without a database the handlers do nothing.
 */
#include "ui/SettingDialog.h"

#include "flow/GameController.h"
#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "ui/DialogSetting.h"
#include "ui/ScreenStack.h"
#include "ui/ToggleSwitch.h"

// The template refers to fields and handlers by these strings, so a rename here, even of the
// spelling "virbaSwitch", has to be made in the template data too.
ENGINE_REGISTER_COMPONENT(SettingDialog, "SettingDialog") {
    type.Field("content", &SettingDialog::content)
        .Field("sfxSwitch", &SettingDialog::sfxSwitch)
        .Field("virbaSwitch", &SettingDialog::virbaSwitch)
        .Field("hdSwitch", &SettingDialog::hdSwitch)
        .Field("intensitySlider", &SettingDialog::intensitySlider)
        .Method("OnSFXChange", &SettingDialog::OnSFXChange)
        .Method("OnVibraChange", &SettingDialog::OnVibraChange)
        .Method("OnGraphicChange", &SettingDialog::OnGraphicChange)
        .Method("IntensityChange", &SettingDialog::IntensityChange)
        .Method("OpenPrivacy", &SettingDialog::OpenPrivacy)
        .Method("Close", &SettingDialog::Close);
}

SettingDialog* SettingDialog::Create(engine::Transform* parent) {
    const auto* setting = Tessaly::RateApp::DialogSetting::Load();
    if (!setting || !setting->settingDialog) return nullptr;
    // Stored in a static, so OpenPrivacy needs no second look at the asset; each Create overwrites
    // it.
    privacyPolicyUrl = setting->privacyPolicyUrl;
    return engine::Instantiate<SettingDialog>(*setting->settingDialog, parent);
}

void SettingDialog::OnEnable() {
    // The stack keeps this action, so it holds a Ref and checks it rather than capturing a bare
    // this.
    ScreenStack::Opened(*this, [self = engine::Ref<SettingDialog>(this)] {
        if (self) self->Close();
    });
    if (!content) return;
    content->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(*content, 1.0f, 0.35f);
}

void SettingDialog::OnDisable() { ScreenStack::Closed(*this); }

void SettingDialog::Start() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db) return;
    // Set without notifying, so that filling the slider does not run IntensityChange and write the
    // value back.
    if (intensitySlider) intensitySlider->SetValueWithoutNotify(static_cast<float>(db->GameSetting().intensity));
    Init();
}

void SettingDialog::Init() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db) return;
    const Norvik::GameSetting& s = db->GameSetting();
    if (sfxSwitch) sfxSwitch->SetIsOn(s.sfxOn);
    if (virbaSwitch) virbaSwitch->SetIsOn(s.vibraOn);
    if (hdSwitch) hdSwitch->SetIsOn(s.graphic);
    // Setting a switch from code raises no change event, so the stored graphics quality is handed
    // to the controller here explicitly.
    OnGraphicChange();
}

void SettingDialog::OnSFXChange() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db || !sfxSwitch) return;
    db->GameSetting().sfxOn = sfxSwitch->IsOn();
    engine::AudioListener::SetVolume(sfxSwitch->IsOn() ? 1.0f : 0.0f);
}

void SettingDialog::OnVibraChange() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db || !virbaSwitch) return;
    db->GameSetting().vibraOn = virbaSwitch->IsOn();
}

void SettingDialog::OnGraphicChange() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db || !hdSwitch) return;
    db->GameSetting().graphic = hdSwitch->IsOn();
    if (GameController* gc = GameController::Instance()) gc->ChangeGraphicQuality(hdSwitch->IsOn());
}

void SettingDialog::IntensityChange() {
    DatabaseLoader* db = DatabaseLoader::Instance();
    if (!db || !intensitySlider) return;
    // The setting is a whole number: a slider at 2.7 stores 3, and the controller gets the same
    // rounded value.
    const int level = engine::Mathf::RoundToInt(intensitySlider->Value());
    db->GameSetting().intensity = level;
    if (GameController* gc = GameController::Instance()) gc->ChangeMouseIntensity(level);
}

// Only web pages open: the address comes from the build's data, and the platform refuses others.
// A build that publishes its policy on the web names the address in "DialogSetting"; without one
// the page that ships with the game opens: what the game keeps, and that it sends nothing.
void SettingDialog::OpenPrivacy() {
    if (!privacyPolicyUrl.empty())
        engine::Application::OpenURL(privacyPolicyUrl);
    else
        engine::Application::OpenPage(PRIVACY_PAGE);
}

// The dialog leaves the stack as it starts to shrink: back then goes to what lies beneath.
void SettingDialog::Close() {
    ScreenStack::Closed(*this);
    // With no content there is nothing to shrink, so the dialog goes at once.
    if (!content) {
        engine::Destroy(&gameObject());
        return;
    }
    // The object may be destroyed during the 0.35 seconds of shrinking; the Ref lets the callback
    // notice that.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Tween::Scale(*content, 0.0f, 0.35f).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}
