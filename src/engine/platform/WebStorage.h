#pragma once
// The player's files in a browser (web build only): a folder kept in the page's IndexedDB. It is
// read back once before the game starts and written out after every save; a save made while an
// earlier one is still being written out is written out after it, so the last one always lands.
#include <string>

namespace engine::platform {

struct WebStorage {
    /// Mounts the kept folder at `dir`, makes it the data folder and reads what the browser kept;
    /// `ready` runs once that is done (with false when the browser keeps nothing: the game then
    /// plays with files that last as long as the page).
    static void Mount(const std::string& dir, void (*ready)(bool kept));
    /// Writes the folder out to the browser's storage (after each save).
    static void Sync();
};

}  // namespace engine::platform
