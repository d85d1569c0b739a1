#pragma once
// What the game asks of the device, answered by the browser (web build only): addresses open in
// a new tab, reachability is the browser's online flag, vibration where the browser has it, the
// screen kept awake through the browser's wake lock, and the browser's language.
#include "engine/platform/Services.h"

namespace engine::platform {

class WebServices : public Services {
public:
    bool OpenUrl(const std::string& url) override;
    /// "<name>.html" beside the game's page (the build puts it in dist/ and the offline copy).
    bool OpenPage(const std::string& name, const std::string& file) override;
    NetworkReachability Reachability() override;
    bool HasVibrator() override;
    void Vibrate(int milliseconds) override;
    std::string SystemLanguage() override;
    /// The screen wake lock: taken while wanted and the page is shown, let go when the page
    /// hides (the browser drops it then anyway) and taken again when it comes back.
    void KeepScreenOn(bool on) override;
};

}  // namespace engine::platform
