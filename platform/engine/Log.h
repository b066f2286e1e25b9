#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The engine's log: console, an optional file and an optional capture for tests. Console
/// and file lines start with the UTC time and the level; the capture keeps the bare text.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Appends every line to this file from now on; empty path closes it. A file that would
    /// grow past MaxFileBytes is renamed to `path` + ".1" (replacing the older one) first.
    /// A symbolic link at `path` is not followed: the file then stays closed, with an error.
    static void OpenFile(const std::string& path);
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;
    static void SetConsole(bool enabled);

    /// Keeps lines in memory so tests can read what was logged.
    static void SetCapture(bool enabled);
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    /// Number of captured lines at `level` that contain `fragment`.
    static int CountCaptured(std::string_view fragment, LogLevel level);
    static int CountCaptured(std::string_view fragment);
};

}  // namespace Engine
