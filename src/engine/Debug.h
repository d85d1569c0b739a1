#pragma once
// The debug log. Lines are written to standard error and kept in memory, so tests can read them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    static const std::vector<Line>& Lines();
    /// Whether some kept line contains `text`.
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void ClearLines();
    /// Echo to standard error (on by default; tests may turn it off).
    static void SetEcho(bool echo);

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
