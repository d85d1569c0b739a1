#pragma once
// Application-wide services: the package identifier, network reachability, opening web
// addresses (http and https only), quitting, frame pacing, quality levels, master volume,
// vibration and the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Services.h"

namespace engine {

using platform::NetworkReachability;

struct Application {
    /// The package identifier (the "packageIdentifier" project setting).
    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    static NetworkReachability internetReachability();
    /// Opens an http or https address with the system; anything else is refused (false, logged).
    static bool OpenURL(const std::string& url);
    /// Whether `url` is an http or https address that may be opened.
    static bool IsWebAddress(const std::string& url);
    /// Opens a page that ships with the game: the resource "Pages/<name>.html" with the system
    /// on a desktop, the page "<name>.html" beside the game's own in a browser. `name` is the
    /// game's own word for the page (letters, digits, '_', '-'), never a path; anything else is
    /// refused (false, logged), as is a page that is not there.
    static bool OpenPage(const std::string& name);
    static bool IsPageName(const std::string& name);
    /// Asks the app to end after the current frame (quit notifications follow).
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static std::string systemLanguage();

    static platform::Services& services();
    static void SetServices(std::unique_ptr<platform::Services> services);
    /// The recording services of headless runs and tests (null on a real device).
    static platform::RecordingServices* recorder();
};

struct QualitySettings {
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static const std::vector<std::string>& names();
};

struct AudioListener {
    /// Master volume 0..1 applied to every sound.
    static float volume();
    static void SetVolume(float v);
};

struct Vibration {
    static bool HasVibrator();
    static void Vibrate(int milliseconds);
};

struct Screen {
    static int width();
    static int height();
    /// Width divided by height (0.5625 on a 9:16 portrait screen; smaller on taller phones).
    static float aspect();
    /// Whether width : height is at least w : h, compared exactly in integers
    /// (IsAspectAtLeast(9, 16) is true on 1080 x 1920 and false on 1080 x 2340).
    static bool IsAspectAtLeast(int w, int h);
    /// Whether the screen is kept from sleeping (on during a run, where the device allows it).
    static bool keepAwake();
    static void SetKeepAwake(bool on);
};

}  // namespace engine
