// Inputs the fuzzer found (tests/fuzz/LeagueFileFuzz.cpp), kept as fixed cases.
#include <gtest/gtest.h>

#include <fstream>

#include "countries/LeaderboardSystem.h"
#include "support/EngineTest.h"

namespace {

using Zarvo::LeaderboardEntry;
using Zarvo::LeaderboardSystem;

using LeagueFileFuzzRegressionTest = EngineTest;

std::vector<std::string> Rows(const std::vector<LeaderboardEntry>& league) {
    std::vector<std::string> rows;
    for (const LeaderboardEntry& entry : league)
        rows.push_back(entry.Country() + "|" + entry.Name() + "|" + std::to_string(entry.Score()));
    return rows;
}

// A byte order mark opening a later line became part of the country; saved as the first line,
// the reader then took it for the file's own mark and dropped it, so the league changed.
TEST_F(LeagueFileFuzzRegressionTest, ALeagueReadFromTheFileSavesAndReadsBackUnchanged) {
    for (const char* text : {"\r\xEF\xBB\xBF,,0", "\xEF\xBB\xBF\xEF\xBB\xBFghana,Kofi,3\n"}) {
        std::ofstream(LeaderboardSystem::GetLeaderboardFilePath(), std::ios::binary) << text;
        LeaderboardSystem& league = *LeaderboardSystem::Instance();
        league.LoadLeaderboard();
        const std::vector<std::string> read = Rows(league.GetLeaderboard());
        league.SaveLeaderboard();
        league.LoadLeaderboard();
        EXPECT_EQ(Rows(league.GetLeaderboard()), read) << text;
    }
}

}  // namespace
