/*
 * Maps the dialog asset's fields to their names in the data and loads the asset, from which each
 * dialog's Create picks its template.
 */
#include "ui/DialogSetting.h"

#include "engine/Resources.h"

ENGINE_REGISTER_ASSET(Tessaly::RateApp::DialogSetting, "DialogSetting") {
    type.Field("confirmPopup", &Tessaly::RateApp::DialogSetting::confirmPopup)
        .Field("infoPopup", &Tessaly::RateApp::DialogSetting::infoPopup)
        .Field("ratePopup", &Tessaly::RateApp::DialogSetting::ratePopup)
        .Field("settingDialog", &Tessaly::RateApp::DialogSetting::settingDialog)
        .Field("privacyPolicyUrl", &Tessaly::RateApp::DialogSetting::privacyPolicyUrl);
}

// The Create functions test the result for null before they read a template from it.
const Tessaly::RateApp::DialogSetting* Tessaly::RateApp::DialogSetting::Load() {
    return engine::Resources::Load<DialogSetting>("DialogSetting");
}
