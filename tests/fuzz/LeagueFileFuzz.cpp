// The league file as a crash, a full disk or a hand edit may leave it: the reader keeps the
// lines it can read, and what it kept saves and reads back unchanged.
#include <vector>

#include "FuzzSupport.h"
#include "countries/LeaderboardSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/Files.h"

namespace {

using Zarvo::LeaderboardEntry;
using Zarvo::LeaderboardSystem;

bool SameEntries(const std::vector<LeaderboardEntry>& a, const std::vector<LeaderboardEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Country() != b[i].Country() || a[i].Name() != b[i].Name() || a[i].Score() != b[i].Score())
            return false;
    return true;
}

LeaderboardSystem& League() {
    static Engine::Runtime engine(Engine::RuntimeSettings{.headless = true, .seed = 1});  // the data folder's owner
    static LeaderboardSystem* league = [] {
        Engine::Log::SetConsole(false);
        Engine::Files::SetDataPath(Fuzz::ScratchDir());
        return LeaderboardSystem::Instance();
    }();
    return *league;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    LeaderboardSystem& league = League();
    Fuzz::WriteFile(LeaderboardSystem::GetLeaderboardFilePath(), Fuzz::Text(data, size));
    league.LoadLeaderboard();
    const std::vector<LeaderboardEntry> read = league.GetLeaderboard();
    league.SaveLeaderboard();
    league.LoadLeaderboard();
    Fuzz::Require(SameEntries(read, league.GetLeaderboard()),
                  "the league read from a file saves and reads back unchanged");
    return 0;
}
