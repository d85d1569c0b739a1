// PENDLOW_PLACEHOLDER: the HUD work replaces this file with the real dialog catalogue.
#include "ui/DialogSetting.h"

#include "engine/Resources.h"

ENGINE_REGISTER_ASSET(Tessaly::RateApp::DialogSetting, "DialogSetting") {
    type.Field("confirmPopup", &Tessaly::RateApp::DialogSetting::confirmPopup)
        .Field("infoPopup", &Tessaly::RateApp::DialogSetting::infoPopup)
        .Field("ratePopup", &Tessaly::RateApp::DialogSetting::ratePopup)
        .Field("settingDialog", &Tessaly::RateApp::DialogSetting::settingDialog);
}

const Tessaly::RateApp::DialogSetting* Tessaly::RateApp::DialogSetting::Load() {
    return engine::Resources::Load<DialogSetting>("DialogSetting");
}
