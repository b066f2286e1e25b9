// Times two programs' starts side by side, alternating runs so that a noisy
// machine weighs on both alike: from just before exec to their first presented
// frame (reported by the preloaded present stamp), and to their exit.
//
// Usage: bench-cold-start --stamp LIB [--runs PAIRS] [--label TEXT] -- PROGRAM [ARGS...] -- REFERENCE [ARGS...]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using Command = std::vector<char*>;

struct Run {
    double firstFrameMs = 0;
    double exitMs = 0;
};

struct Series {
    std::string name;
    Command command;
    std::vector<Run> runs;
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void StartChild(const Command& command, const std::string& stamp, int writeFd) {
    setenv("LD_PRELOAD", stamp.c_str(), 1);
    setenv("BENCH_PRESENT_FD", std::to_string(writeFd).c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(command[0], command.data());
    _exit(127);
}

long long ReadStamp(int fd) {
    char text[32] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    return n > 0 ? std::atoll(text) : 0;
}

// One start of `command`; none when it failed or presented no frame.
std::optional<Run> TimeOnce(const Command& command, const std::string& stamp) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        StartChild(command, stamp, fds[1]);
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long end = NowNs();
    const long long presented = ReadStamp(fds[0]);
    close(fds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || presented == 0) {
        std::fprintf(stderr, "bench-cold-start: %s: no frame presented (status %d)\n", command[0], status);
        return std::nullopt;
    }
    return Run{(presented - start) / 1e6, (end - start) / 1e6};
}

// The value below which `share` of the values lie (linear between neighbours).
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const double at = share * double(values.size() - 1);
    const size_t below = size_t(at);
    const double above = below + 1 < values.size() ? values[below + 1] : values[below];
    return values[below] + (above - values[below]) * (at - double(below));
}
double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

std::string Name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::vector<double> FirstFrames(const Series& s) {
    std::vector<double> v;
    for (const Run& r : s.runs) v.push_back(r.firstFrameMs);
    return v;
}

// The median and its spread: the middle half of the runs, and the whole range.
void Report(const std::string& label, const Series& s) {
    std::vector<double> exits;
    for (const Run& r : s.runs) exits.push_back(r.exitMs);
    const std::vector<double> first = FirstFrames(s);
    std::printf(
        "cold start%s %-18s median %7.1f ms to the first frame (middle half %.0f-%.0f, range %.0f-%.0f), "
        "%7.1f ms to exit, %zu runs\n",
        label.c_str(), s.name.c_str(), Median(first), Quantile(first, 0.25), Quantile(first, 0.75), Quantile(first, 0),
        Quantile(first, 1), Median(exits), s.runs.size());
}

struct Settings {
    std::string stamp;
    std::string label;  // printed after "cold start"
    int runs = 15;
};

bool ParseArgs(int argc, char** argv, Settings& settings, Series& game, Series& reference) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc) settings.stamp = argv[++i];
        else if (!std::strcmp(argv[i], "--label") && i + 1 < argc) settings.label = std::string(" ") + argv[++i];
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) settings.runs = std::atoi(argv[++i]);
        else return false;
    }
    Command* target = &game.command;
    for (++i; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--") && target == &game.command) target = &reference.command;
        else target->push_back(argv[i]);
    }
    if (game.command.empty() || reference.command.empty() || settings.stamp.empty() || settings.runs < 1) return false;
    game.command.push_back(nullptr);
    reference.command.push_back(nullptr);
    game.name = Name(game.command[0]);
    reference.name = Name(reference.command[0]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    Series game, reference;
    if (!ParseArgs(argc, argv, settings, game, reference)) {
        std::fprintf(stderr,
                     "Usage: bench-cold-start --stamp LIB [--runs PAIRS] [--label TEXT] -- PROGRAM [ARGS...] -- "
                     "REFERENCE [ARGS...]\n");
        return 2;
    }
    // One untimed start each, so that both begin with their files in the page cache.
    TimeOnce(game.command, settings.stamp);
    TimeOnce(reference.command, settings.stamp);
    // Pairs: one start of each, one after the other; a pair with a failed start is left out.
    std::vector<double> ratios;
    for (int i = 0; i < settings.runs; ++i) {
        const auto a = TimeOnce(game.command, settings.stamp), b = TimeOnce(reference.command, settings.stamp);
        if (a) game.runs.push_back(*a);
        if (b) reference.runs.push_back(*b);
        if (a && b) ratios.push_back(a->firstFrameMs / b->firstFrameMs);
    }
    if (ratios.empty()) return 1;
    Report(settings.label, game);
    Report(settings.label, reference);
    const double ratio = Median(ratios);
    std::printf("cold start%s ratio %.2fx, median of %zu pairs (middle half %.2f-%.2fx) (%s / %s); aim <= 1.5x: %s\n",
                settings.label.c_str(), ratio, ratios.size(), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
                game.name.c_str(), reference.name.c_str(), ratio <= 1.5 ? "met" : "missed");
    return 0;
}
