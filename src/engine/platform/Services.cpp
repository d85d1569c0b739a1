/*
 * Answers the game's questions by asking the system: environment variables for the language, a
 * spawned opener for addresses and the interface list for reachability. Nothing is cached, so a
 * later call sees later changes. Under Emscripten, opening an address and reachability give fixed
 * answers.
 */
#include "engine/platform/Services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace engine::platform {

std::string Services::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // These locales, "C.UTF-8" among them, name no language, so the next variable gets its
        // turn.
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        std::string lang;
        // "pt_BR.UTF-8" gives "pt", and the list "de:en" gives "de".
        for (char c : s) {
            if (c == '_' || c == '.' || c == '@' || c == ':' || c == '-') break;
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!lang.empty()) return lang;
    }
    return "en";
}

bool DesktopServices::OpenUrl(const std::string& url) {
#ifdef __EMSCRIPTEN__
    (void)url;
    return false;
#else
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Reap the opener when it exits, so that no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means that the opener started; its exit status is not looked at.
    return true;
#endif
}

NetworkReachability DesktopServices::Reachability() {
#ifdef __EMSCRIPTEN__
    return NetworkReachability::ReachableViaLocalAreaNetwork;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // One interface that has an address, is up and running and is not loopback is enough; with
    // only loopback up the answer is NotReachable.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

}  // namespace engine::platform
