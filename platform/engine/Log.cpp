/*
 * Sends log lines to the console, a size-limited file and an in-memory list, each switched on
 * separately. The settings, the open descriptor and the captured lines live in one process-wide
 * state that needs no Runtime, so errors can be logged before an engine exists. Write builds the
 * stamped line and hands it to WriteToFile, which rotates the file first when the line would not
 * fit.
 */
#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace Engine {
namespace {

struct LogState {
    bool console = true;
    bool capture = false;
    std::string path;
    int file = -1;
    std::uintmax_t fileBytes = 0;
    std::vector<LogLine> captured;
};

LogState& State() {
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
    // Keeps only the part within the second: 1,700,000,000,042 ms leaves 42, printed as ".042".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ ", int(millis));
    return text;
}

void CloseFile(LogState& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
}

// Opens the file of `s.path` for appending; false (the file closed) when it cannot. A link in its
// place is not followed: lines written through it would land in whatever file it names.
bool OpenPath(LogState& s) {
    s.file = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (s.file < 0) return false;
    struct stat info {};
    // What the file already holds counts towards the size limit too.
    s.fileBytes = ::fstat(s.file, &info) == 0 ? std::uintmax_t(info.st_size) : 0;
    return true;
}

void Append(LogState& s, const std::string& line) {
    // write() may take only part of the line, so the loop goes on from `done`. An interrupted call
    // is retried; any other failure drops the rest of the line.
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(s.file, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// The full file becomes the previous one (".1", replacing the one before) and a new one starts.
void Rotate(LogState& s) {
    CloseFile(s);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    // Written straight to std::cerr, so it shows even with the console switched off.
    if (ec) std::cerr << TimeStamp() << "[error] Cannot rotate the log file " << s.path << ": " << ec.message() << '\n';
    if (!OpenPath(s)) std::cerr << TimeStamp() << "[error] Cannot open log file: " << s.path << '\n';
}

void WriteToFile(LogState& s, const std::string& line) {
    // With the limit at 1,048,576 bytes, a file of 1,048,500 still takes a 76-byte line but
    // rotates for one of 77. An empty file is not rotated, so a line longer than the limit still
    // gets written.
    if (s.fileBytes > 0 && s.fileBytes + line.size() > Log::MaxFileBytes) Rotate(s);
    // Rotate leaves the file closed when it cannot reopen it; Write then skips the file until
    // OpenFile succeeds.
    if (s.file < 0) return;
    Append(s, line);
    s.fileBytes += line.size();
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console || s.file >= 0) {
        const std::string line = TimeStamp() + LevelName(level) + std::string(text) + '\n';
        if (s.console) std::cerr << line;
        if (s.file >= 0) WriteToFile(s, line);
    }
    if (s.capture) s.captured.push_back({level, std::string(text)});
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    CloseFile(s);
    s.path = path;
    if (path.empty()) return;
    // The file is closed at this point, so the message reaches only the console and the capture.
    if (!OpenPath(s)) Write(LogLevel::Error, "Cannot open log file: " + path + ": " + std::strerror(errno));
}

void Log::SetConsole(bool enabled) { State().console = enabled; }
void Log::SetCapture(bool enabled) { State().capture = enabled; }
// The live list, not a copy: later captured lines and ClearCaptured change it.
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
