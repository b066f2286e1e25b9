// pelotrix-ranking: the country ranking server the game sends its scores to.

#include "server/Catalogue.h"
#include "server/HttpsFrontend.h"
#include "server/RankingService.h"
#include "server/ScoreWriter.h"
#include "server/ServerOptions.h"
#include "server/Standings.h"
#include "server/TotalsStore.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <pthread.h>
#include <thread>

using namespace PelotrixRanking;

namespace {

// Every thread started after this inherits the mask, so only the watcher sees SIGINT and SIGTERM.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up mid-answer must not end the server
    return signals;
}

int Serve(const ServerOptions& options, const sigset_t& stopSignals) {
    std::filesystem::create_directories(options.dataDir);
    std::filesystem::path database = options.dataDir / "ranking.sqlite";
    TotalsStore store(database);
    Standings standings(store.LoadTotals());
    ScoreWriter writer(store, standings);
    RankingService service(standings, writer, options.maxPoints);
    HttpsFrontend frontend(service, options);

    int port = frontend.Bind();
    std::fprintf(stderr, "pelotrix-ranking: %s, %zu countries, at most %u points a round\n", database.c_str(),
                 Countries().size(), options.maxPoints);
    std::printf("listening on %d\n", port);
    std::fflush(stdout);

    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        frontend.Stop();
    });
    bool served = frontend.Run();
    pthread_kill(watcher.native_handle(), SIGTERM); // wakes the watcher when serving ended by itself
    watcher.join();
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }
    sigset_t stopSignals = BlockStopSignals();
    try {
        return Serve(ServerOptions::Parse(args), stopSignals);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "pelotrix-ranking: %s\n%s", error.what(), ServerOptions::Usage());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelotrix-ranking: %s\n", error.what());
        return 1;
    }
}
