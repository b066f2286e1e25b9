#include "server/RequestLog.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace PelotrixRanking {
namespace {

constexpr std::size_t MAX_LOGGED_CHARS = 80;

thread_local std::optional<std::chrono::steady_clock::time_point> t_started;

// Paths come from clients: printable ASCII only, cut to a sane length.
std::string Printable(std::string_view text) {
    if (text.empty()) {
        return "-";
    }
    std::string shown;
    for (char c : text.substr(0, MAX_LOGGED_CHARS)) {
        shown += (c > ' ' && c < 0x7f) ? c : '?';
    }
    if (text.size() > MAX_LOGGED_CHARS) {
        shown += "...";
    }
    return shown;
}

} // namespace

void RequestLog::Start() {
    t_started = std::chrono::steady_clock::now();
}

void RequestLog::Finish(std::string_view method, std::string_view path, int status) {
    // Requests refused before routing (unparsable, path too long) were never started.
    double ms = 0.0;
    if (t_started) {
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *t_started).count();
        t_started.reset();
    }
    std::fprintf(stderr, "%s %s %d %.1f ms\n", Printable(method).c_str(), Printable(path).c_str(), status, ms);
}

} // namespace PelotrixRanking
