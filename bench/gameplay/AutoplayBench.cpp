// One benchmark iteration is one frame of the "Game" scene (input, components, routines,
// physics, UI events; no rendering) while the demo player juggles round after round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/AutoPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Files.h"
#include "platform/services/Preferences.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kRounds = 1000000;  // more than any run will play
constexpr int kWarmUpFrames = 300;

void StartHeadlessGame(Engine::Runtime& engine, const std::string& dataDir) {
    Engine::Log::SetConsole(false);
    std::filesystem::remove_all(dataDir);
    Engine::Files::SetDataPath(dataDir);
    engine.OpenDataFolder(std::make_unique<Engine::Preferences>());
    RegisterScenes();
    Engine::World::Current().LoadSceneNow("MainMenu");
    AutoPlayer::Play(kRounds, 1);
}

void BM_AutoplayFrame(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("pelotrix-bench-" + std::to_string(::getpid()))).string();
    Engine::Runtime engine({.headless = true, .seed = 7});
    StartHeadlessGame(engine, dataDir);
    Engine::HeadlessBackend backend;
    backend.Step(kWarmUpFrames);
    for (auto _ : state) backend.Step();
    const AutoPlayer* player = Engine::World::Current().FindFirstObjectOfType<AutoPlayer>();
    state.counters["rounds"] = player ? double(player->Rounds().size()) : 0;
    engine.GetWorld().Clear();
    std::filesystem::remove_all(dataDir);
}

}  // namespace

// The fixed count makes each run time the same stretch of play, the 20000 frames after the
// warm-up.
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

BENCHMARK_MAIN();
