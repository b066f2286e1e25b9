// A league file of 20,000 or 300,000 lines that an unwritable folder kept, and a reminder
// schedule of 100,000 entries, each entry twice: what the start pays to read them, and the
// reference, the text read (and parsed) and nothing made of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "countries/LeaderboardSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/Files.h"
#include "platform/services/NotificationSchedule.h"

namespace {

// The first call does the setup and later calls return the same path. The engine is declared
// before the path, so it is running by the time the log and the data folder are set. The process
// id in the folder's name keeps two runs at once apart.
const std::string& DataDir() {
    static Engine::Runtime engine;
    static const std::string dir = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("pelotrix-bench-datafiles-" + std::to_string(::getpid())))
                .string();
        Engine::Log::SetConsole(false);
        Engine::Files::SetDataPath(path);
        return path;
    }();
    return dir;
}

// DataDir() comes first because the league file's path is asked for right after it. Names are
// unique but points repeat every 5000 lines, so 20,000 lines give each value from 0 to 4999 four
// times. The stream closes on return, so the text is on disk before a benchmark reads it.
void WriteLeague(int lines) {
    DataDir();
    std::ofstream out(Zarvo::LeaderboardSystem::GetLeaderboardFilePath(), std::ios::binary);
    for (int i = 0; i < lines; ++i) out << "kenya,Player" << i << ',' << i % 5000 << '\n';
}

std::string Schedule(int entries) {
    std::string text = R"({"nextId": 5, "requests": [)";
    // Appended piece by piece: GCC 12 misreads `const char* + std::string&&` as an oversized copy.
    for (int i = 0; i < entries; ++i) {
        text += i ? R"(,{"id": "reminder-)" : R"({"id": "reminder-)";
        // Halving the index makes the pairs: entries 0 and 1 are both reminder-0, and 100,000
        // entries hold 50,000 different ids.
        text += std::to_string(i / 2);
        text += R"(", "due": 4102444800, "title": "Come back", "body": "The ball misses you", )"
                R"("category": "games.zarvo.pelotrix.callback"})";
    }
    return text + "]}";
}

// The file is written before the timed loop, and every iteration loads it again into the same
// singleton.
void BM_LeagueRead(benchmark::State& state) {
    WriteLeague(int(state.range(0)));
    for (auto _ : state) {
        Zarvo::LeaderboardSystem::Instance()->LoadLeaderboard();
        benchmark::DoNotOptimize(Zarvo::LeaderboardSystem::Instance()->GetLeaderboard().data());
    }
}

void BM_LeagueTextOnly(benchmark::State& state) {
    WriteLeague(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Files::ReadText(Zarvo::LeaderboardSystem::GetLeaderboardFilePath()));
}

// The text is built once in memory, so no file access is timed here, unlike in the league
// benchmarks.
void BM_ScheduleRead(benchmark::State& state) {
    const std::string text = Schedule(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ReadNotificationSchedule(text).schedule.requests.size());
}

void BM_ScheduleJsonOnly(benchmark::State& state) {
    const std::string text = Schedule(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text).size());
}

}  // namespace

BENCHMARK(BM_LeagueRead)->Arg(20000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeagueTextOnly)->Arg(20000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleRead)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleJsonOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter skipped the league benchmarks, this is the first call of DataDir(); removing a
    // folder that does not exist is no error.
    std::filesystem::remove_all(DataDir());
    return 0;
}
