/*
 * Answers the game's device requests through small JavaScript functions that the WebServices
 * methods call, converting strings and flags on the way. Most calls stand alone; only the screen
 * wake lock keeps state, in an object on Module that outlives each call and is shared with a
 * visibility listener.
 */
#include "engine/platform/WebServices.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

// The address was checked to be http or https; the new tab gets no handle back to the game.
// clang-format off
EM_JS(int, pendlow_open_url, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});
EM_JS(int, pendlow_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, pendlow_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, pendlow_vibrate, (int ms), {
    if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
});
// The lock field is null when free, "asking" while a request is pending, and otherwise the held
// lock. Switching off during "asking" only clears wanted; the request's success handler then sees
// that and drops the lock at once.
EM_JS(void, pendlow_keep_screen_on, (int on), {
    var keep = Module.pendlowKeepAwake || (Module.pendlowKeepAwake = {wanted : false, lock : null});
    keep.wanted = !!on;
    var take = function() {
        // A pending request counts as a lock too, so repeated calls never ask twice.
        if (!keep.wanted || keep.lock || document.visibilityState !== "visible") return;
        if (!navigator.wakeLock || !navigator.wakeLock.request) return;
        keep.lock = "asking";
        navigator.wakeLock.request("screen").then(function(lock) {
            keep.lock = lock;
            console.log("Web: the screen stays awake");
            // The browser can release the lock itself; clearing the field lets take ask again.
            lock.addEventListener("release", function() { if (keep.lock === lock) keep.lock = null; });
            if (!keep.wanted) keep.drop();
        }, function(e) {
            // Leaving "asking" here would block every later attempt.
            keep.lock = null;
            console.log("Web: the screen cannot be kept awake (" + (e && e.message || e) + ")");
        });
    };
    keep.drop = function() {
        var lock = keep.lock;
        if (!lock || lock === "asking") return;
        // Cleared before the release, so the old lock's late event cannot match and wipe a newer
        // one.
        keep.lock = null;
        lock.release();
        console.log("Web: the screen may sleep again");
    };
    if (!keep.hooked) {
        // One listener serves all calls, since its functions read the shared keep object.
        keep.hooked = true;
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "visible") take(); else keep.drop();
        });
    }
    if (keep.wanted) take(); else keep.drop();
});
// The string is allocated on the module's heap and belongs to the caller; SystemLanguage frees it.
EM_JS(char*, pendlow_language, (), {
    var lang = (navigator.language || "en");
    var size = lengthBytesUTF8(lang) + 1;
    var p = _malloc(size);
    stringToUTF8(lang, p, size);
    return p;
});
// clang-format on

namespace engine::platform {

// A window.open refused by a pop-up blocker still counts as handled: the game has nothing better.
bool WebServices::OpenUrl(const std::string& url) {
    pendlow_open_url(url.c_str());
    return true;
}

// The file argument is ignored, so unlike on the desktop an empty one does not stop the page from
// opening.
bool WebServices::OpenPage(const std::string& name, const std::string&) {
    pendlow_open_url((name + ".html").c_str());
    return true;
}

NetworkReachability WebServices::Reachability() {
    // The online flag does not tell the kind of network, so a carrier connection also reads as
    // local area.
    return pendlow_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool WebServices::HasVibrator() { return pendlow_can_vibrate() != 0; }

void WebServices::Vibrate(int milliseconds) { pendlow_vibrate(milliseconds); }

void WebServices::KeepScreenOn(bool on) { pendlow_keep_screen_on(on ? 1 : 0); }

std::string WebServices::SystemLanguage() {
    char* p = pendlow_language();
    const std::string tag = p ? p : "en";
    std::free(p);
    // "vi-VN" reads as "vi", as the desktop reads its locale.
    std::string lang;
    for (char c : tag) {
        if (c == '-' || c == '_') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang.empty() ? "en" : lang;
}

}  // namespace engine::platform

#endif  // __EMSCRIPTEN__
