#include "engine/sdk/LocalAnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/World.h"

namespace engine {
namespace {
struct Records {
    std::vector<LocalAnalyticsSdk::Record> r;
};
std::vector<LocalAnalyticsSdk::Record>& Store() { return World::Get<Records>().r; }

// The newest lines of the open file that fit in `room` bytes, whole lines only.
std::optional<std::string> NewestLines(int fd, off_t size, size_t room) {
    const off_t from = size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0;
    std::string tail(static_cast<size_t>(size - from), '\0');
    size_t done = 0;
    while (done < tail.size()) {
        const ssize_t n = ::pread(fd, tail.data() + done, tail.size() - done, from + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<size_t>(n);
    }
    if (from > 0) {  // the first line is cut: it goes
        const size_t end = tail.find('\n');
        tail.erase(0, end == std::string::npos ? tail.size() : end + 1);
    }
    tail.erase(tail.rfind('\n') == std::string::npos ? 0 : tail.rfind('\n') + 1);  // so does a last one a kill cut
    return tail;
}

// Appends one line, first dropping the oldest lines when the file would grow past its cap. Only a
// regular file is written (opened without waiting: a FIFO at the name never holds the game up).
bool Append(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && static_cast<size_t>(st.st_size) + text.size() > LocalAnalyticsSdk::MAX_FILE_BYTES) {
        const std::optional<std::string> kept = NewestLines(fd, st.st_size, LocalAnalyticsSdk::MAX_FILE_BYTES / 2);
        ::close(fd);
        // A new file in place of the old: no moment without the newest events, none with both.
        return kept && platform::WriteFileAtomic(path, *kept + text);
    }
    // A last line that a kill cut short is ended, so the new one stands on its own.
    char lastByte = '\n';
    const std::string line = ok && st.st_size > 0 && ::pread(fd, &lastByte, 1, st.st_size - 1) == 1 && lastByte != '\n'
                                 ? "\n" + text
                                 : text;
    for (size_t done = 0; ok && done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ::close(fd);
    return ok;
}
}  // namespace

std::string LocalAnalyticsSdk::FilePath() { return platform::DataPath("analytics.jsonl"); }

void LocalAnalyticsSdk::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    nlohmann::json line;
    line["event"] = name;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    if (Runtime* rt = Runtime::TryCurrent()) line["gameTime"] = rt->TimeNow();
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = params;
    if (!Append(FilePath(), line.dump() + "\n")) Debug::LogWarning("analytics: cannot append to " + FilePath());
    Store().push_back({std::string(name), std::move(parameters)});
}

const std::vector<LocalAnalyticsSdk::Record>& LocalAnalyticsSdk::Events() { return Store(); }
void LocalAnalyticsSdk::ClearEvents() { Store().clear(); }

}  // namespace engine
