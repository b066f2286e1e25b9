// pelotrix-ranking: the country ranking server the game sends its scores to.

#include "server/Catalogue.h"
#include "server/HttpsFrontend.h"
#include "server/LiveSettings.h"
#include "server/Log.h"
#include "server/PointsBudget.h"
#include "server/RankingService.h"
#include "server/Router.h"
#include "server/ScoreWriter.h"
#include "server/ServerOptions.h"
#include "server/SettingsCheck.h"
#include "server/SettingsReload.h"
#include "server/Standings.h"
#include "server/StandingsRefresher.h"
#include "server/SystemdNotify.h"
#include "server/TotalsStore.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

using namespace PelotrixRanking;

namespace {

// About 130 bytes each: the budgets of client networks stay within some 13 MB.
constexpr std::size_t MAX_CLIENT_NETWORKS = 100'000;

// Every thread started after this inherits the mask, so only the watcher sees SIGINT, SIGTERM and SIGHUP.
sigset_t BlockWatchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up mid-answer must not end the server
    return signals;
}

// Each connection costs a descriptor; the soft limit is often far below what the server allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // Best effort: when the limit cannot be read or raised, the server goes on with the one it
    // has.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// glibc hands freed memory back to the system (madvise) as soon as a heap's top is free; with a
// connection or a statement coming and going hundreds of times a second that interrupts every
// thread. Memory freed stays in the process up to this much.
void KeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 64 << 20); }

std::string StoreName(const std::string& url) {
    return url.starts_with("sqlite:") ? url : "PostgreSQL";  // a URL may carry a password
}

// `args` are read again on SIGHUP.
int Serve(const std::vector<std::string>& args, const ServerOptions& options, const sigset_t& watchedSignals) {
    RaiseDescriptorLimit();
    KeepFreedMemory();
    std::string url = options.StoreUrl();
    if (options.store.empty()) {
        std::filesystem::create_directories(options.dataDir);
    }
    LiveSettings settings(Settings::Make(options));
    std::unique_ptr<StaticFiles> webFiles;
    if (!options.webRoot.empty()) {
        webFiles = std::make_unique<StaticFiles>(options.webRoot, options.maxFileBytes);
    }
    std::unique_ptr<TotalsStore> writerStore = OpenStore(url, options.requestDeadline);
    Standings standings(writerStore->LoadTotals());
    StandingsRefresher refresher(OpenStore(url, options.requestDeadline), standings, options.standingsMaxAge);
    ScoreWriter writer(std::move(writerStore), standings, options.requestDeadline);
    RankingService service(standings, writer, refresher, options.maxPoints, options.maxBodyBytes);
    PointsBudget budget(MAX_CLIENT_NETWORKS);
    Router router(service, budget, settings, webFiles.get());
    HttpsFrontend frontend(router, settings);
    writer.DeliverWith([&frontend](std::function<void()> answers) { frontend.Post(std::move(answers)); });
    SettingsReload reload(args, settings);

    int port = frontend.Bind();
    Log::Info("pelotrix-ranking " PELOTRIX_VERSION ": " + StoreName(url) + ", " + std::to_string(Countries().size()) +
              " countries, at most " + std::to_string(options.maxPoints) + " points an upload");
    std::printf("listening on %d\n", port);
    std::fflush(stdout);
    NotifySystemd("READY=1");

    std::thread watcher([&] {
        int signal = 0;
        while (sigwait(&watchedSignals, &signal) == 0 && signal == SIGHUP) {
            reload.Run();
        }
        NotifySystemd("STOPPING=1");
        frontend.Stop();
    });
    frontend.Run();
    pthread_kill(watcher.native_handle(), SIGTERM);  // wakes the watcher when serving ended by itself
    watcher.join();
    writer.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ServerOptions options;
    try {
        options = ServerOptions::Parse(args);
        if (options.help || options.version) {
            std::fputs(options.help ? ServerOptions::Usage().c_str() : "pelotrix-ranking " PELOTRIX_VERSION "\n",
                       stdout);
            return 0;
        }
        // Before any file is made: a start that cannot serve leaves nothing behind.
        CheckSettings(options);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "pelotrix-ranking: %s\nTry 'pelotrix-ranking --help'.\n", error.what());
        return 2;
    }
    if (options.checkConfig) {
        std::puts("pelotrix-ranking: the settings, certificate, key and store address are usable");
        return 0;
    }
    sigset_t watchedSignals = BlockWatchedSignals();
    try {
        return Serve(args, options, watchedSignals);
    } catch (const UsageError& error) {
        Log::Error(std::string("pelotrix-ranking: ") + error.what());
        return 2;
    } catch (const std::exception& error) {
        Log::Error(std::string("pelotrix-ranking: ") + error.what());
        return 1;
    }
}
