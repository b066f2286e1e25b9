/*
 * Sends each line to stderr, a file and an in-memory capture, each switched on its own. Write
 * stamps a line once, so console and file show the same time, and WriteToFile rotates the file
 * before a line would push it past the limit. The settings and the open file live in one shared
 * LogState.
 */
#include "platform/engine/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    bool console = true;
    bool capture = false;
    std::string path;
    std::unique_ptr<std::ofstream> file;
    // Counted along with each write, so the file system is asked for the size only on opening.
    std::uintmax_t fileBytes = 0;
    std::vector<LogLine> captured;
};

LogState& State() {
    // Built on first use, so logging already works during static initialisation.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "[info] ";
    }
}

// UTC to the millisecond, e.g. "2026-12-23T17:05:09.042Z ".
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part below a second: 1500042 ms leaves 42, printed as .042.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime returns the length without the terminating zero, so the milliseconds overwrite that
    // zero.
    std::snprintf(text + n, sizeof text - n, ".%03dZ ", int(millis));
    return text;
}

// Opens the file of `s.path` for appending; false (the file closed) when it cannot.
bool OpenPath(LogState& s) {
    // Append mode keeps earlier lines; binary mode keeps line.size() equal to the bytes written.
    s.file = std::make_unique<std::ofstream>(s.path, std::ios::app | std::ios::binary);
    if (!*s.file) {
        s.file.reset();
        return false;
    }
    std::error_code ec;
    s.fileBytes = std::filesystem::file_size(s.path, ec);
    // On failure file_size gives the largest uintmax_t, which would wrap around in WriteToFile's
    // sum.
    if (ec) s.fileBytes = 0;
    return true;
}

// The full file becomes the previous one (".1", replacing the one before) and a new one starts.
void Rotate(LogState& s) {
    // Closed first, or the stream would go on writing to the renamed file.
    s.file.reset();
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    // Written straight to cerr, so it shows even with the console switched off.
    if (ec) std::cerr << TimeStamp() << "[error] Cannot rotate the log file " << s.path << ": " << ec.message() << '\n';
    if (!OpenPath(s)) std::cerr << TimeStamp() << "[error] Cannot open log file: " << s.path << '\n';
}

void WriteToFile(LogState& s, const std::string& line) {
    // With a limit of 1048576, 1048500 bytes plus a line of 76 still fit, plus 77 rotate. An empty
    // file is not rotated, so an oversized line is still written whole.
    if (s.fileBytes > 0 && s.fileBytes + line.size() > Log::MaxFileBytes) Rotate(s);
    // Rotate may have failed to reopen the file.
    if (!s.file) return;
    *s.file << line << std::flush;
    s.fileBytes += line.size();
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console || s.file) {
        const std::string line = TimeStamp() + LevelName(level) + std::string(text) + '\n';
        if (s.console) std::cerr << line;
        if (s.file) WriteToFile(s, line);
    }
    if (s.capture) s.captured.push_back({level, std::string(text)});
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    s.path = path;
    if (path.empty()) return;
    // No file is open at this point, so the message reaches only the console and the capture.
    if (!OpenPath(s)) Write(LogLevel::Error, "Cannot open log file: " + path);
}

void Log::SetConsole(bool enabled) { State().console = enabled; }
void Log::SetCapture(bool enabled) { State().capture = enabled; }
const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

int Log::CountCaptured(std::string_view fragment, LogLevel level) {
    int n = 0;
    for (const LogLine& line : State().captured)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int Log::CountCaptured(std::string_view fragment) {
    int n = 0;
    for (const LogLine& line : State().captured)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine
