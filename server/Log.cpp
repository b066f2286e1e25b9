#include "server/Log.h"

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace PelotrixRanking {
namespace {

constexpr std::size_t MAX_LOGGED_CHARS = 80;

std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// systemd sets JOURNAL_STREAM to the device and inode of the journal's stream; a child whose
// stderr went elsewhere keeps the variable, so the stream itself is compared.
bool StderrIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat status {};
    unsigned long long device = 0, inode = 0;
    return stream && std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 && fstat(STDERR_FILENO, &status) == 0 &&
           status.st_dev == device && status.st_ino == inode;
}

// The journal stamps each line itself and reads its priority from a "<N>" prefix (syslog's levels).
void Write(int priority, const char* level, std::string_view message) {
    static const bool journal = StderrIsJournal();
    std::string line = journal ? std::string{'<', char('0' + priority), '>'} : Timestamp() + " " + level + " ";
    line.append(message).append("\n");
    std::size_t written = 0;
    while (written < line.size()) {
        ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) {
            return;  // nowhere to log to; the server goes on
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LOG_INFO, "INFO", message); }

void Log::Warn(std::string_view message) { Write(LOG_WARNING, "WARN", message); }

void Log::Error(std::string_view message) { Write(LOG_ERR, "ERROR", message); }

void Log::Request(std::string_view method, std::string_view path, int status, double milliseconds) {
    char duration[32];
    std::snprintf(duration, sizeof duration, " %d %.1f ms", status, milliseconds);
    Write(LOG_INFO, "INFO", Printable(method) + " " + Printable(path) + duration);
}

std::string Log::Printable(std::string_view text) {
    if (text.empty()) {
        return "-";
    }
    std::string shown;
    for (char c : text.substr(0, MAX_LOGGED_CHARS)) {
        // A space becomes '?' too, which keeps the fields of a request line apart: "a b" is shown
        // as "a?b". A non-ASCII character gives one '?' per byte.
        shown += (c > ' ' && c < 0x7f) ? c : '?';
    }
    if (text.size() > MAX_LOGGED_CHARS) {
        shown += "...";
    }
    return shown;
}

}  // namespace PelotrixRanking
