#pragma once
// What the game asks of the device: opening a web address, network reachability, vibration,
// the system language. Headless runs and tests record the requests instead of acting on them.
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Services {
public:
    virtual ~Services() = default;
    /// Opens an address already checked to be http or https.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Opens the page `name` shipped with the game; `file` is its file where there is one
    /// (empty otherwise). Nothing can open one by default.
    virtual bool OpenPage(const std::string& name, const std::string& file) {
        (void)name;
        (void)file;
        return false;
    }
    virtual NetworkReachability Reachability() = 0;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(int milliseconds) = 0;
    /// An IETF-style language tag such as "en" or "vi"; "en" when unknown.
    virtual std::string SystemLanguage();
    /// Keeps the screen from dimming and locking while `on` (a run in play), where the device
    /// lets a program ask; nothing elsewhere.
    virtual void KeepScreenOn(bool on) { (void)on; }
};

/// Records everything; what it answers can be set by tests and input scripts.
class RecordingServices : public Services {
public:
    // Room for the haptic ticks of a long session, so a hit in play touches no heap.
    RecordingServices() { vibrations.reserve(4096); }
    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool OpenPage(const std::string& name, const std::string& file) override {
        if (file.empty()) return false;
        openedPages.push_back(name);
        return true;
    }
    NetworkReachability Reachability() override { return reachability; }
    bool HasVibrator() override { return hasVibrator; }
    void Vibrate(int ms) override {
        if (vibrations.size() < vibrations.capacity()) vibrations.push_back(ms);  // the first ticks are enough to check
    }
    std::string SystemLanguage() override { return language.empty() ? Services::SystemLanguage() : language; }
    void KeepScreenOn(bool on) override { screenKeptOn = on; }

    std::vector<std::string> openedUrls;
    std::vector<std::string> openedPages;
    std::vector<int> vibrations;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool hasVibrator = true;
    std::string language;
    bool screenKeptOn = false;
};

/// A desktop: addresses go to the system's opener (xdg-open) as a single argument, never through
/// a shell, and a shipped page as the file:// address of its file; reachability is whether a
/// network interface other than loopback is up; no vibrator.
class DesktopServices : public Services {
public:
    bool OpenUrl(const std::string& url) override;
    bool OpenPage(const std::string& name, const std::string& file) override;
    /// The file:// address of a file: its absolute path, every byte but the unreserved ones and
    /// '/' written as %XX.
    static std::string FileAddress(const std::string& file);
    NetworkReachability Reachability() override;
    bool HasVibrator() override { return false; }
    void Vibrate(int) override {}
};

}  // namespace engine::platform
