// Cost of a frame during autoplay rounds of "Game", as the game runs them: the
// game logic on the headless backend (thread CPU time of whole frames), or the
// drawing alone with SDL's software renderer in a window of the dummy video
// driver. Frames step by a fixed 1/60 s, so both modes play the same rounds.
//
// Usage: bench-frame logic|render [--rounds N] [--frames N] [--size WxH] [--seed N]
//   --frames N  stop after N measured frames, before the rounds are over
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/AutoPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "platform/services/PlatformSystems.h"
#include "platform/services/SqlitePreferences.h"
#include "scenes/Scenes.h"

namespace {

using namespace Engine;

constexpr double kBudgetMs = 1000.0 / 60;
constexpr float kFrameTime = 1.0f / 60;
constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of game time, whatever happens

struct Settings {
    bool render = false;
    int rounds = 3;
    int frames = -1;  // measured frames; below zero: the whole session
    int width = 1080;
    int height = 1920;
    std::uint32_t seed = 1;
};

double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double CpuMs() { return Ms(CLOCK_THREAD_CPUTIME_ID); }
double WallMs() { return Ms(CLOCK_MONOTONIC); }

// Times the renderer's part of each frame (wall clock: the software renderer draws
// on this thread).
class TimedRenderer : public System {
public:
    explicit TimedRenderer(SdlRenderer& renderer) : m_renderer(renderer) {}
    void OnRender() override {
        const double start = WallMs();
        m_renderer.OnRender();
        m_last = WallMs() - start;
    }
    double Last() const { return m_last; }

private:
    SdlRenderer& m_renderer;
    double m_last = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

const char* Verdict(double medianShare, double p99Share, double aim) {
    if (p99Share < aim) return "met";
    return medianShare < aim ? "median met, p99 missed" : "missed";
}

void Report(const std::string& what, const std::vector<double>& v, double aimPercent) {
    const double median = Percentile(v, 0.5), p99 = Percentile(v, 0.99), max = Percentile(v, 1.0);
    const auto share = [](double ms) { return 100 * ms / kBudgetMs; };
    std::printf("%-34s median %6.3f ms (%5.2f %%), p99 %6.3f ms (%5.2f %%) of 16.67 ms, max %.2f ms, "
                "%zu frames; aim < %g %%: %s\n",
                what.c_str(), median, share(median), p99, share(p99), max, v.size(), aimPercent,
                Verdict(share(median), share(p99), aimPercent));
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    if (argc < 2 || argc % 2 != 0) return false;
    if (std::strcmp(argv[1], "logic") != 0 && std::strcmp(argv[1], "render") != 0) return false;
    s.render = std::strcmp(argv[1], "render") == 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds")) s.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--frames")) s.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed")) s.seed = std::uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--size") || std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) != 2)
            return false;
    }
    return true;
}

// A fresh data folder for the run, as a first start of the game finds it.
class ScopedDataFolder {
public:
    ScopedDataFolder() {
        char pattern[] = "/tmp/pelotrix-bench-frame-XXXXXX";
        if (mkdtemp(pattern)) m_path = pattern;
    }
    ~ScopedDataFolder() {
        if (!m_path.empty()) std::filesystem::remove_all(m_path);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void StartGame(const Settings& s, const std::string& dataDir) {
    Device::SetHeadless(!s.render);
    InstallPlatformSystems();
    Files::SetDataPath(dataDir);
    Log::OpenFile(dataDir + "/pelotrix.log");
    Preferences::Install(std::make_unique<SqlitePreferences>(dataDir + "/prefs.sqlite"));
    LocalNotifications::Service().Load();
    Random::Seed(s.seed);
    RegisterScenes();
    World::Current().LoadSceneNow("MainMenu");
    AutoPlayer::Play(s.rounds, 1);
}

void StopGame() {
    Application::Current().Quit();
    Preferences::Install(std::make_unique<Preferences>());
    Log::OpenFile("");
}

// Plays the autoplay session to its end, or until `limit` frames are measured (when
// not below zero); `frame` gets the times (CPU, wall) of each frame that began in
// "Game". False when the session did not end by itself.
template <typename OnFrame>
bool Play(int limit, OnFrame frame) {
    HeadlessBackend backend;
    Application& app = Application::Current();
    int measured = 0;
    for (int i = 0; i < kFrameLimit && !app.QuitRequested(); ++i) {
        if (limit >= 0 && measured >= limit) return true;
        const bool inRound = World::Current().ActiveSceneName() == "Game";
        const double cpu = CpuMs(), wall = WallMs();
        backend.Step(1, kFrameTime);
        if (!inRound) continue;
        frame(CpuMs() - cpu, WallMs() - wall);
        ++measured;
    }
    return app.QuitRequested();
}

bool RunHeadless(const Settings& s, const std::string& dataDir) {
    StartGame(s, dataDir);
    std::vector<double> cpu, wall;
    const bool ended = Play(s.frames, [&](double frameCpu, double frameWall) {
        cpu.push_back(frameCpu);
        wall.push_back(frameWall);
    });
    StopGame();
    if (!ended || cpu.empty()) return false;
    Report("frame logic (headless, CPU)", cpu, 1);
    Report("frame logic (headless, wall)", wall, 1);
    return true;
}

// The scenes are laid out after the window is open, for its size, as in the game.
bool RunRendered(const Settings& s, const std::string& dataDir) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlWindow window(s.width, s.height, "Pelotrix");
    if (!window.Ok()) return false;
    SyncScreenSize(window);
    SdlRenderer renderer(window);
    TimedRenderer timed(renderer);
    Application::Current().AddSystem(&timed);
    StartGame(s, dataDir);
    std::vector<double> drawing;
    const bool ended = Play(s.frames, [&](double, double) { drawing.push_back(timed.Last()); });
    StopGame();
    Application::Current().RemoveSystem(&timed);
    if (!ended || drawing.empty()) return false;
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    Report("frame render (software " + size + ")", drawing, 25);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory, rendered at %s: %.1f MB (this bench program)\n", size.c_str(),
                double(usage.ru_maxrss) * 1024 / 1e6);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::fprintf(stderr, "Usage: bench-frame logic|render [--rounds N] [--frames N] [--size WxH] [--seed N]\n");
        return 2;
    }
    // The log goes to the data folder only; shown when the session fails.
    Log::SetConsole(false);
    ScopedDataFolder data;
    if (data.Path().empty()) return 1;
    if (settings.render ? RunRendered(settings, data.Path()) : RunHeadless(settings, data.Path())) return 0;
    const auto log = Files::ReadText(data.Path() + "/pelotrix.log");
    std::fprintf(stderr, "bench-frame: the autoplay session did not end; its log:\n%s\n", log ? log->c_str() : "");
    return 1;
}
