/*
 * Backs the static calls for application, quality, sound, vibration and screen with one AppState,
 * which A() fetches from the World. Requests to the device go through the platform::Services
 * object held there, web addresses and page names being checked first; screen sizes come from the
 * current Runtime instead. Quality, vertical sync and volume are clamped as they are stored.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

struct AppState {
    std::string identifier = "com.tessaly.pendlow";
    // Never null: it starts as a recorder and SetServices ignores null, so the calls below use it
    // unchecked.
    std::unique_ptr<platform::Services> services = std::make_unique<platform::RecordingServices>();
    bool quit = false;
    int targetFrameRate = -1;
    int qualityLevel = 1;
    bool keepAwake = false;
    int vSync = 1;
    float volume = 1;
};
AppState& A() { return World::Get<AppState>(); }

}  // namespace

const std::string& Application::identifier() { return A().identifier; }
void Application::SetIdentifier(std::string id) { A().identifier = std::move(id); }
NetworkReachability Application::internetReachability() { return A().services->Reachability(); }

bool Application::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    // A scheme with nothing after it ends here, which also keeps url[rest] below inside the
    // string.
    if (url.size() <= rest) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    char first = url[rest];
    return first != '/' && first != '?' && first != '#';
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("OpenURL: refused '" + url + "' (only http and https addresses are opened)");
        return false;
    }
    return A().services->OpenUrl(url);
}

// With dots and slashes refused, the name OpenPage joins to "Pages/" stays a single file name.
bool Application::IsPageName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

bool Application::OpenPage(const std::string& name) {
    if (!IsPageName(name)) {
        Debug::LogWarning("OpenPage: refused '" + name + "' (a page is named by a plain word)");
        return false;
    }
    // The browser's copy lies beside the game's page; a desktop opens the file in the resources.
    const std::optional<std::string> file = Resources::FindFile("Pages/" + name, ".html");
    if (!A().services->OpenPage(name, file.value_or(std::string()))) {
        Debug::LogWarning("OpenPage: the page '" + name + "' could not be opened");
        return false;
    }
    return true;
}

void Application::Quit() {
    A().quit = true;
    // Without a Runtime the flag alone records the request; it stays set until ClearQuitRequest.
    if (Runtime* rt = Runtime::TryCurrent()) rt->RequestQuit();
}
bool Application::QuitRequested() { return A().quit; }
void Application::ClearQuitRequest() { A().quit = false; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
std::string Application::systemLanguage() { return A().services->SystemLanguage(); }
platform::Services& Application::services() { return *A().services; }
void Application::SetServices(std::unique_ptr<platform::Services> s) {
    // Replacing the services destroys the old ones, so a reference or pointer kept from services()
    // or recorder() dangles.
    if (s) A().services = std::move(s);
}
platform::RecordingServices* Application::recorder() {
    return dynamic_cast<platform::RecordingServices*>(A().services.get());
}

int QualitySettings::GetQualityLevel() { return A().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
    // Three names give levels 0 to 2, so a request for 5 stores 2.
    A().qualityLevel = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}
int QualitySettings::vSyncCount() { return A().vSync; }
void QualitySettings::SetVSyncCount(int count) { A().vSync = std::clamp(count, 0, 4); }
const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Fast", "Low", "High"};
    return n;
}

float AudioListener::volume() { return A().volume; }
void AudioListener::SetVolume(float v) { A().volume = std::clamp(v, 0.0f, 1.0f); }

bool Vibration::HasVibrator() { return A().services->HasVibrator(); }
void Vibration::Vibrate(int ms) {
    if (A().services->HasVibrator()) A().services->Vibrate(ms);
}

int Screen::width() { return Runtime::Current().ScreenWidth(); }
int Screen::height() { return Runtime::Current().ScreenHeight(); }
float Screen::aspect() {
    const int h = height();
    return h > 0 ? static_cast<float>(width()) / static_cast<float>(h) : 0.0f;
}
bool Screen::keepAwake() { return A().keepAwake; }
void Screen::SetKeepAwake(bool on) {
    // The services hear only of changes; a first call with false, the starting value, does
    // nothing.
    if (on == A().keepAwake) return;
    A().keepAwake = on;
    A().services->KeepScreenOn(on);
}

bool Screen::IsAspectAtLeast(int w, int h) {
    // Cross-multiplied to avoid rounding: 1080 x 2340 against 9:16 compares 17280 with 21060 and
    // fails. Widening first keeps the products from overflowing int.
    return static_cast<long long>(width()) * h >= static_cast<long long>(height()) * w;
}

}  // namespace engine
