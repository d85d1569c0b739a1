#pragma once
// Player files: the persistent data folder and atomic writes (temporary file, flush to disk,
// rename over the old one, flush the folder), so a crash leaves the old file or the new one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// PENDLOW_DATA_DIR, else $XDG_DATA_HOME/pendlow, else ~/.local/share/pendlow (made on demand).
std::string DataDir();
/// Overrides the data folder (tests, the web build).
void SetDataDir(std::string dir);
std::string DataPath(std::string_view fileName);

/// The resources folder of a program: `given` when not empty, else PENDLOW_RESOURCES, else a
/// "resources" folder beside the program or up to two folders above it (tools live deeper in the
/// build tree), else "resources" in the current folder.
std::string FindResourcesDir(const std::string& given);

/// The bytes of a regular file (a link to one is followed); nothing, with the reason in `error`,
/// when there is none ("missing"), when something else stands there ("not a regular file": a
/// folder, a FIFO, a device, a socket; none of them is waited on), or when it holds more than
/// `maxBytes`.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = SIZE_MAX, std::string* error = nullptr);
/// The reason ReadFile gives for a path where nothing stands.
inline constexpr std::string_view kMissing = "missing";
/// Moves a file, or whatever else stands at `from`, to `to` (replacing what was there); true as
/// well when nothing stands at `from`.
bool MoveFile(const std::string& from, const std::string& to, std::string* error = nullptr);
/// Writes the whole file atomically; false (with the reason in `error`) when it could not. The
/// temporary file has a name of its own ("<name>.tmp.<pid>.<n>"), is created new and never
/// through a symbolic link, and is removed when the write fails. A folder in place of the file
/// is refused ("<name> is a directory").
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
/// Removes the temporary files that writes of `path` left behind when their program was killed
/// (those of programs still running are left alone); answers how many went.
int RemoveStaleTemporaries(const std::string& path);
/// Makes every later write fail with the error number given, as a full disk would (0: writes
/// work again). For tests.
void SimulateWriteFailure(int error);
/// Runs after every successful atomic write (the web build syncs its storage here).
void SetAfterWriteHook(void (*hook)());

}  // namespace engine::platform
