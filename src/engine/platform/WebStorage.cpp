/*
 * Keeps a folder of the in-memory file system in the browser's IndexedDB through Emscripten's
 * IDBFS. Mount sets the data folder and the after-write hook, then starts an asynchronous read
 * that ends by calling from JavaScript back into C++, where the stored callback fires once. From
 * then on each write reaches Sync, which shares one busy/again pair kept on Module so that
 * write-outs never overlap.
 */
#include "engine/platform/WebStorage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "engine/platform/FileSystem.h"

namespace {
void (*g_ready)(bool) = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void pendlow_web_storage_ready(int kept) {
    // Cleared before the call, so a second report does nothing and the callback may itself mount
    // again.
    if (auto ready = g_ready) {
        g_ready = nullptr;
        ready(kept != 0);
    }
}

// clang-format off
EM_JS(void, pendlow_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdir(path);
    } catch (e) {
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("Web: the browser keeps no files (" + e + "); progress lasts as long as the page");
        _pendlow_web_storage_ready(0);
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err) console.warn("Web: cannot read the kept files (" + err + ")");
            var names = [];
            try {
                names = FS.readdir(path).filter(function(n) { return n !== "." && n !== ".."; });
            } catch (e) {
            }
            console.log("Web: kept files: " + (names.length ? names.sort().join(", ") : "(none)"));
            _pendlow_web_storage_ready(err ? 0 : 1);
        });
});

EM_JS(void, pendlow_storage_sync, (), {
    // One write-out at a time; saves made meanwhile are written by one more pass afterwards.
    var s = Module.pendlowStorage || (Module.pendlowStorage = {busy : false, again : false});
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    var pass = function() {
        // Reset before the write-out starts, so a save arriving during it is noticed afterwards.
        // With saves A, B and C, where B and C come while A is being written, one further pass
        // covers both.
        s.again = false;
        FS.syncfs(
            false, function(err) {
                if (err) console.warn("Web: the save did not reach the browser storage (" + err + ")");
                if (s.again) return pass();
                s.busy = false;
                if (!err) console.log("Web: saved to the browser storage");
            });
    };
    pass();
});
// clang-format on

namespace engine::platform {

void WebStorage::Mount(const std::string& dir, void (*ready)(bool)) {
    // Set first: a failed mount reports back before pendlow_storage_mount returns.
    g_ready = ready;
    SetDataDir(dir);
    SetAfterWriteHook(&WebStorage::Sync);
    pendlow_storage_mount(dir.c_str());
}

void WebStorage::Sync() { pendlow_storage_sync(); }

}  // namespace engine::platform

#endif  // __EMSCRIPTEN__
