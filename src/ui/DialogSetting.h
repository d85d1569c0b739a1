#pragma once
// The templates of the game's dialogs, gathered in one data asset ("DialogSetting"). Each dialog
// type has a static Create(parent) that loads this asset and copies its template under parent.
#include <string>

#include "engine/Blueprint.h"

namespace Tessaly::RateApp {

class DialogSetting : public engine::Asset {
    ENGINE_TYPE(DialogSetting);

public:
    /// The asset as shipped, loaded anew on every call (as each Create does).
    static const DialogSetting* Load();

    const engine::Template* confirmPopup = nullptr;   ///< root carries ConfirmPopup
    const engine::Template* infoPopup = nullptr;      ///< root carries InfoPopup
    const engine::Template* ratePopup = nullptr;      ///< root carries RateDialog
    const engine::Template* settingDialog = nullptr;  ///< root carries SettingDialog
    /// Where the settings dialog's privacy button leads when a build publishes its policy on the
    /// web; empty (as shipped): the privacy page that ships with the game.
    std::string privacyPolicyUrl;
};

}  // namespace Tessaly::RateApp
