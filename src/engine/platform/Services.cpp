#include "engine/platform/Services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine::platform {

std::string Services::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // The C locales name no language, so the search goes on: LC_ALL=C with LANG=vi_VN.UTF-8
        // gives "vi".
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        std::string lang;
        for (char c : s) {
            // The colon ends the first entry of a LANGUAGE list, so "vi:en" gives "vi".
            if (c == '_' || c == '.' || c == '@' || c == ':' || c == '-') break;
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!lang.empty()) return lang;
    }
    return "en";
}

namespace {

// The system's opener with one argument, never through a shell; reaped when it exits.
bool SystemOpen(const std::string& what) {
#ifdef __EMSCRIPTEN__
    (void)what;
    return false;
#else
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", what.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Reap the opener when it exits, so that no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // Blocks until the opener exits, hence the detached thread with its own copy of pid.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace

bool DesktopServices::OpenUrl(const std::string& url) { return SystemOpen(url); }

std::string DesktopServices::FileAddress(const std::string& file) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) path = file;
    std::string address = "file://";
    // Unsigned bytes keep isalnum defined and the hex at two digits: "é" in UTF-8 (C3 A9) becomes
    // %C3%A9.
    for (unsigned char c : path.lexically_normal().string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            address += hex;
        }
    }
    return address;
}

bool DesktopServices::OpenPage(const std::string&, const std::string& file) {
    std::error_code ec;
    // With ec passed, a failed lookup reads as false instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    return SystemOpen(FileAddress(file));
}

NetworkReachability DesktopServices::Reachability() {
#ifdef __EMSCRIPTEN__
    return NetworkReachability::ReachableViaLocalAreaNetwork;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // An interface can be listed without an address, so ifa_addr may be null.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

}  // namespace engine::platform
