/*
 * Log calls of all levels go through Write into one process-wide list, which Lines, Contains and
 * Count read, and on to standard error while echo is on.
 */
#include "engine/Debug.h"

#include <cstdio>

namespace engine {
namespace {
// A function-local static is built on first use, so logging also works during static
// initialisation of other files.
std::vector<Debug::Line>& Store() {
    static std::vector<Debug::Line> lines;
    return lines;
}
bool g_echo = true;
constexpr size_t kMaxLines = 20000;
}  // namespace

void Debug::Write(Level level, std::string_view text) {
    auto& lines = Store();
    // At 20000 lines the oldest 10000 go at once, so the costly shift is rare.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (g_echo) {
        const char* prefix = level == Level::Error ? "error: " : (level == Level::Warning ? "warning: " : "");
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

void Debug::Log(std::string_view text) { Write(Level::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(Level::Warning, text); }
void Debug::LogError(std::string_view text) { Write(Level::Error, text); }
const std::vector<Debug::Line>& Debug::Lines() { return Store(); }
bool Debug::Contains(std::string_view text) { return Count(text) > 0; }
int Debug::Count(std::string_view text) {
    int n = 0;
    for (const auto& l : Store())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}
void Debug::ClearLines() { Store().clear(); }
void Debug::SetEcho(bool echo) { g_echo = echo; }

}  // namespace engine
