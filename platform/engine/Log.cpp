#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    bool console = true;
    bool capture = false;
    std::unique_ptr<std::ofstream> file;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "[info] ";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console) std::cerr << Prefix(level) << text << '\n';
    if (s.file) *s.file << Prefix(level) << text << '\n' << std::flush;
    if (s.capture) s.captured.push_back({level, std::string(text)});
}

void Log::OpenFile(const std::string& path) {
    State().file.reset();
    if (path.empty()) return;
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (*file) State().file = std::move(file);
    else Write(LogLevel::Error, "Cannot open log file: " + path);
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
