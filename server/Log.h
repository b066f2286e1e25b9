#pragma once

#include <string>
#include <string_view>

namespace PelotrixRanking {

/// Lines on stderr: UTC timestamp, level, message; when stderr is systemd's journal, the
/// level's "<N>" priority and the message. Each line goes out in one write, so lines of
/// different threads never mix.
class Log {
public:
    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    /// One line per request: method, path (printable, cut short), status, duration. Never headers or bodies.
    static void Request(std::string_view method, std::string_view path, int status, double milliseconds);

    /// Client text made safe for a log line: printable ASCII only, cut at a sane length.
    static std::string Printable(std::string_view text);
};

}  // namespace PelotrixRanking
