#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/World.h"

namespace engine::platform {
namespace {
struct DataFolder {
    std::string dir;
};
std::string& Override() { return World::Get<DataFolder>().dir; }
// Test hooks of one running game: a call after every finished write, and a write error to
// pretend (a full disk, a read-only folder).
struct WriteHooks {
    void (*afterWrite)() = nullptr;
    int simulatedError = 0;
};
WriteHooks& Hooks() { return World::Get<WriteHooks>(); }
unsigned g_tempCounter = 0;

// A temporary file is "<name>.tmp.<pid>.<n>": unique to this process and this write, so two
// copies of the game on one folder never rename each other's half-written files.
constexpr std::string_view kTempMark = ".tmp.";

bool WriteAll(int fd, std::string_view bytes) {
    if (const int simulated = Hooks().simulatedError; simulated != 0) {
        errno = simulated;
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string DataDir() {
    std::string dir = Override();
    if (dir.empty()) {
        if (const char* d = std::getenv("PENDLOW_DATA_DIR"); d && *d) dir = d;
        else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dir = std::string(x) + "/pendlow";
        else if (const char* h = std::getenv("HOME"); h && *h) dir = std::string(h) + "/.local/share/pendlow";
        else dir = "pendlow-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void SetDataDir(std::string dir) { Override() = std::move(dir); }

std::string FindResourcesDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("PENDLOW_RESOURCES"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const char* up : {"resources", "../resources", "../../resources"}) {
            const std::filesystem::path candidate = exe.parent_path() / up;
            if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        }
    return "resources";
}

std::string DataPath(std::string_view fileName) { return (std::filesystem::path(DataDir()) / std::string(fileName)).string(); }

// Plain reads, no streams: the browser's download carries no locale machinery for them. The file is
// opened without waiting (a FIFO with no writer would block the open for ever) and read only once
// it is known to be a regular file.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(errno == ENOENT ? std::string(kMissing) : std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail(std::strerror(e));
        }
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    return bytes;
}

bool MoveFile(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (errno == ENOENT && ::access(from.c_str(), F_OK) != 0) return true;  // nothing to move
        if (error) *error = std::strerror(errno);
        return false;
    }
    if (auto hook = Hooks().afterWrite) hook();
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        if (error) *error = std::filesystem::path(path).filename().string() + " is a directory";
        return false;
    }
    // Created new, never through a link: whatever lies at a name in the folder is not written to.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = path + std::string(kTempMark) + std::to_string(::getpid()) + "." + std::to_string(++g_tempCounter);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;  // something other than a name already taken
    }
    if (fd < 0) return fail("cannot create the temporary file");
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot write the temporary file");
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush the temporary file");
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace the file");
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (auto hook = Hooks().afterWrite) hook();
    return true;
}

void SetAfterWriteHook(void (*hook)()) { Hooks().afterWrite = hook; }

void SimulateWriteFailure(int error) { Hooks().simulatedError = error; }

int RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTempMark);
    const std::string oldName = target.filename().string() + ".tmp";  // the fixed name of earlier versions
    std::error_code ec;
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        bool stale = name == oldName;
        if (!stale && name.rfind(prefix, 0) == 0) {
#ifdef __EMSCRIPTEN__
            stale = true;  // one page, one game: nothing else writes here
#else
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            // A file of a copy of the game that still runs may be in the middle of its write.
            stale = pid <= 0 || pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
#endif
        }
        if (!stale || entry.is_directory(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace engine::platform
