// Cost of a frame during autoplay rounds of "Game", as the game runs them:
//   logic   the game logic on the headless backend (thread CPU time of whole frames);
//   render  the drawing alone (wall time of the renderer's part, vsync off);
//   window  the intervals between presented frames of a real-time session in a
//           window, from the main menu through the rounds, as a player sees them.
// logic and render step frames by a fixed 1/60 s, so they play the same rounds.
// render and window draw in the display's window (the dummy video driver when there
// is no display) with SDL's default renderer, or its software one (--renderer software).
//
// Usage: bench-frame logic|render|window [--rounds N] [--frames N] [--size WxH] [--seed N]
//                    [--renderer default|software]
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
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/desktop/SqlitePreferences.h"
#include "scenes/Scenes.h"

namespace {

using namespace Engine;

constexpr double kBudgetMs = 1000.0 / 60;
constexpr float kFrameTime = 1.0f / 60;
constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of game time, whatever happens

enum class Mode { Logic, Render, Window };

struct Settings {
    Mode mode = Mode::Logic;
    bool software = false;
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
    void Run() override {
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

const char* Met(bool met) { return met ? "met" : "missed"; }

// Shares of the 16.67 ms of a frame at 60 Hz; the aims are for the median and the p99.
void Report(const std::string& what, const std::vector<double>& v, double medianAim, double p99Aim) {
    const double median = Percentile(v, 0.5), p99 = Percentile(v, 0.99), max = Percentile(v, 1.0);
    const auto share = [](double ms) { return 100 * ms / kBudgetMs; };
    std::printf(
        "%-40s median %6.3f ms (%5.2f %%), p99 %6.3f ms (%5.2f %%) of 16.67 ms, max %.2f ms, "
        "%zu frames; aim median <= %g %%: %s, p99 <= %g %%: %s\n",
        what.c_str(), median, share(median), p99, share(p99), max, v.size(), medianAim, Met(share(median) <= medianAim),
        p99Aim, Met(share(p99) <= p99Aim));
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    if (argc < 2 || argc % 2 != 0) return false;
    if (!std::strcmp(argv[1], "render")) s.mode = Mode::Render;
    else if (!std::strcmp(argv[1], "window")) s.mode = Mode::Window;
    else if (std::strcmp(argv[1], "logic")) return false;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds")) s.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--renderer") &&
                 (!std::strcmp(argv[i + 1], "software") || !std::strcmp(argv[i + 1], "default")))
            s.software = !std::strcmp(argv[i + 1], "software");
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

std::unique_ptr<Runtime> g_engine;

void StartGame(const Settings& s, const std::string& dataDir) {
    g_engine = std::make_unique<Runtime>(RuntimeSettings{.headless = s.mode == Mode::Logic, .seed = s.seed});
    Device::Install(std::make_unique<SdlDevice>());  // as the game has it, headless too
    Files::SetDataPath(dataDir);
    Log::OpenFile(dataDir + "/pelotrix.log");
    g_engine->OpenDataFolder(std::make_unique<SqlitePreferences>(dataDir + "/prefs.sqlite"));
    RegisterScenes();
    World::Current().LoadSceneNow("MainMenu");
    AutoPlayer::Play(s.rounds, 1);
}

void StopGame() {
    g_engine->Stop();
    g_engine.reset();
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
    Report("frame logic (headless, CPU)", cpu, 1, 1);
    Report("frame logic (headless, wall)", wall, 1, 1);
    return true;
}

std::string SizeName(const Settings& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

void ReportPeakMemory(const std::string& what) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory, %s: %.1f MB (this bench program)\n", what.c_str(),
                double(usage.ru_maxrss) * 1024 / 1e6);
}

// The window of the display, or of the dummy video driver when there is none.
void ChooseDrivers(const Settings& s, bool vsync) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (s.software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

// The scenes are laid out after the window is open, for its size, as in the game.
bool RunRendered(const Settings& s, const std::string& dataDir) {
    ChooseDrivers(s, false);  // the drawing, not the wait for the display
    SdlWindow window(s.width, s.height, "Pelotrix");
    if (!window.Ok()) return false;
    SyncScreenSize(window);
    SdlRenderer renderer(window);
    TimedRenderer timed(renderer);
    StartGame(s, dataDir);
    Application::Current().AddSystem(Phase::Render, &timed);
    std::vector<double> drawing;
    const bool ended = Play(s.frames, [&](double, double) { drawing.push_back(timed.Last()); });
    StopGame();
    if (!ended || drawing.empty()) return false;
    Report("frame render (" + renderer.Name() + " " + SizeName(s) + ")", drawing, 25, 60);
    ReportPeakMemory("rendered at " + SizeName(s));
    return true;
}

// Stamps every presented frame, and whether it was the first of a scene.
class PresentClock : public System {
public:
    explicit PresentClock(SdlRenderer& renderer) : m_renderer(renderer), m_start(*this) {}
    /// Stamps the start of each frame: the input phase's.
    System& FrameStart() { return m_start; }
    void Run() override {
        const std::uint64_t scenes = m_renderer.ScenesShown();
        const int rasterised = m_renderer.Rasterised(), whileDrawing = m_renderer.RasterisedWhileDrawing();
        const std::string loading = World::Current().ActiveSceneName();
        m_renderer.OnRender();
        const double now = WallMs();
        const bool first = m_renderer.ScenesShown() != scenes;
        const int made = m_renderer.Rasterised() - rasterised;
        if (first) m_loads.push_back({loading, now - m_frameStart, made});
        else if (m_last > 0) m_intervals.push_back(now - m_last);
        if (!first && loading == "Game") {
            m_aheadInRounds += made;
            m_drawingInRounds += m_renderer.RasterisedWhileDrawing() - whileDrawing;
        }
        m_last = now;
    }
    struct Load {
        std::string scene;
        double ms;
        int rasterised;  // pictures not found on disk
    };
    const std::vector<double>& Intervals() const { return m_intervals; }
    const std::vector<Load>& Loads() const { return m_loads; }
    /// Rasterised in "Game" frames after the scene's first: all, and those the frame
    /// that showed them had to make.
    int RasterisedInRounds() const { return m_aheadInRounds; }
    int RasterisedWhileDrawingInRounds() const { return m_drawingInRounds; }

private:
    struct Stamp : System {
        explicit Stamp(PresentClock& clock) : m_clock(clock) {}
        void Run() override { m_clock.m_frameStart = WallMs(); }
        PresentClock& m_clock;
    };

    SdlRenderer& m_renderer;
    Stamp m_start;
    double m_last = 0, m_frameStart = 0;
    std::vector<double> m_intervals;  // between frames of one scene
    std::vector<Load> m_loads;        // from the start of the frame that shows a scene first
    int m_aheadInRounds = 0, m_drawingInRounds = 0;
};

void ReportIntervals(const Settings& s, const std::string& renderer, const PresentClock& clock) {
    const std::vector<double>& v = clock.Intervals();
    const auto over = [&v](double ms) { return std::count_if(v.begin(), v.end(), [ms](double x) { return x > ms; }); };
    const double p99 = Percentile(v, 0.99), max = Percentile(v, 1.0);
    std::printf(
        "frame intervals (%s %s, window, %d rounds) median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms, "
        "%zu frames, %td over 16.67 ms, %td over 33 ms; aim none over 33 ms: %s, p99 <= 17.5 ms: %s\n",
        renderer.c_str(), SizeName(s).c_str(), s.rounds, Percentile(v, 0.5), Percentile(v, 0.95), p99, max, v.size(),
        over(kBudgetMs), over(33), Met(max <= 33), Met(p99 <= 17.5));
    const int drawing = clock.RasterisedWhileDrawingInRounds();
    std::printf(
        "pictures rasterised during the rounds (%s): %d by the frame showing them, aim 0: %s; %d in all (with those "
        "made ahead, in slices, of objects added since and not yet on disk)\n",
        SizeName(s).c_str(), drawing, Met(drawing == 0), clock.RasterisedInRounds());
    double firstGame = 0;
    std::printf("scene loads (%s %s), the frame that shows each scene first:", renderer.c_str(), SizeName(s).c_str());
    for (const PresentClock::Load& load : clock.Loads()) {
        std::printf(" %s %.0f ms (%d rasterised)", load.scene.c_str(), load.ms, load.rasterised);
        if (load.scene == "Game" && firstGame == 0) firstGame = load.ms;
    }
    std::printf("\nfirst Game load (Play pressed to the first Game frame, %s %s) %.1f ms; aim <= 100 ms: %s\n",
                renderer.c_str(), SizeName(s).c_str(), firstGame, Met(firstGame > 0 && firstGame <= 100));
}

// As a player runs the game: the window's own loop, real time, vsync as the game asks.
bool RunWindow(const Settings& s, const std::string& dataDir) {
    ChooseDrivers(s, true);
    SdlWindow window(s.width, s.height, "Pelotrix");
    if (!window.Ok()) return false;
    SyncScreenSize(window);
    SdlRenderer renderer(window, PictureCache(PictureCache::DefaultFolder()));
    PresentClock clock(renderer);
    StartGame(s, dataDir);
    Application::Current().AddSystem(Phase::Input, &clock.FrameStart());
    Application::Current().AddSystem(Phase::Render, &clock);
    SdlLoop(window, renderer).Run({s.frames, false});
    const bool ended = Application::Current().QuitRequested();
    StopGame();
    if (clock.Intervals().empty() || (s.frames < 0 && !ended)) return false;
    ReportIntervals(s, renderer.Name() + (window.VSync() ? " vsync" : ""), clock);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::fprintf(stderr,
                     "Usage: bench-frame logic|render|window [--rounds N] [--frames N] [--size WxH] [--seed N] "
                     "[--renderer default|software]\n");
        return 2;
    }
    // The log goes to the data folder only; shown when the session fails.
    Log::SetConsole(false);
    ScopedDataFolder data;
    if (data.Path().empty()) return 1;
    const bool ok = settings.mode == Mode::Logic    ? RunHeadless(settings, data.Path())
                    : settings.mode == Mode::Render ? RunRendered(settings, data.Path())
                                                    : RunWindow(settings, data.Path());
    if (ok) return 0;
    const auto log = Files::ReadText(data.Path() + "/pelotrix.log");
    std::fprintf(stderr, "bench-frame: the autoplay session did not end; its log:\n%s\n", log ? log->c_str() : "");
    return 1;
}
