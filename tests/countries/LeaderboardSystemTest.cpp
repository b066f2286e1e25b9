/*
 * Exercises the league of nine invented players: how it is drawn from the player's level and the
 * countries' name lists, sorted, written to a text file, read back and drawn again on a level-up.
 * The tests set the level through the stored experience, call Init or put a file in place, and
 * then compare the league in memory with the file. Init works once per process, so tests that need
 * several leagues clear the world in between, which stands for a new process. Failures are checked
 * through the log and through what is left of the league.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TestResources.h"
#include "countries/LeaderboardSystem.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/Preferences.h"
#include "progression/ProgressionSystem.h"
#include "support/EngineTest.h"

namespace {

using Zarvo::LeaderboardEntry;
using Zarvo::LeaderboardSystem;
using Zarvo::ProgressionSystem;

class LeaderboardSystemTest : public EngineTest {
protected:
    // TotalXPRequiredForLevel(n) is the experience at which level n is completed, so the value for
    // level - 1 is the least that gives `level`: 50 for level 2. The ASSERT leaves only this
    // helper, not the test that called it.
    static void SetLevel(int level) {
        Engine::Preferences::Store().SetInt("xp", ProgressionSystem::TotalXPRequiredForLevel(level - 1));
        ASSERT_EQ(ProgressionSystem::Instance()->GetCurrentLevel(), level);
    }
    static std::string FileText() {
        // The marker tells a file that cannot be read from an empty one, which is a valid result
        // for an empty league.
        return Engine::Files::ReadText(LeaderboardSystem::GetLeaderboardFilePath()).value_or("<none>");
    }
    static void WriteFile(const std::string& text) {
        // Binary mode keeps the CR and LF bytes exactly as the tests spell them.
        std::ofstream(LeaderboardSystem::GetLeaderboardFilePath(), std::ios::binary) << text;
    }
};

TEST_F(LeaderboardSystemTest, DrawsNineScoresFromTheBandOfTheLevel) {
    const struct {
        int level, low, high;  // high excluded
    } cases[] = {{1, 0, 50}, {2, 50, 100}, {5, 210, 290}, {29, 30650, 34210}, {30, 30650, 34210}};
    for (const auto& c : cases) {
        SetLevel(c.level);
        LeaderboardSystem::Instance()->Init({"kenya", "ghana"});
        const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
        ASSERT_EQ(league.size(), 9u) << c.level;
        for (const LeaderboardEntry& entry : league) {
            EXPECT_GE(entry.Score(), c.low) << c.level;
            EXPECT_LT(entry.Score(), c.high) << c.level;
            EXPECT_TRUE(entry.Country() == "kenya" || entry.Country() == "ghana");
        }
        Engine::World::Current().Clear();  // next process
    }
}

TEST_F(LeaderboardSystemTest, DrawsCountryNameAndScoreInTurnAndPutsLaterDrawsFirstAmongEquals) {
    SetLevel(1);
    const std::vector<std::string> countries{"kenya", "ghana", "egypt"};
    LeaderboardSystem::Instance()->Init(countries);
    const std::vector<LeaderboardEntry> league = LeaderboardSystem::Instance()->GetLeaderboard();

    // Replay the same draws from the same seed: country, then name, then score.
    Engine::Random::Seed(1);
    // `order` is the place in the drawing, needed to settle equal scores.
    struct Draw {
        LeaderboardEntry entry;
        int order;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 9; ++i) {
        // The upper bound is excluded, so Range(0, 3) picks index 0, 1 or 2. One draw more, or two
        // draws swapped, would shift every later one and break the comparison.
        const std::string& country = countries[Engine::Random::Range(0, 3)];
        const std::string text = *Engine::Resources::LoadText("LeaderboardSystem/name_list_" + country);
        // Starting with one empty piece makes a list that ends in a line break yield a last, empty
        // name, which can be drawn like the others.
        std::vector<std::string> names(1);  // every piece between LF breaks, as the lists ship
        for (char ch : text) {
            if (ch == '\n') names.emplace_back();
            else names.back() += ch;
        }
        // Drawn in a statement of its own, before the score: C++ leaves the order of calls within
        // one argument list open.
        const std::string& drawn = names[Engine::Random::Range(0, static_cast<int>(names.size()))];
        draws.push_back({LeaderboardEntry(country, drawn, Engine::Random::Range(0, 50)), i});
    }
    // The higher score goes first; of two equal scores the one drawn later does, so draws 2 and 6
    // with the same score come out as 6, 2.
    std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        return a.entry.Score() != b.entry.Score() ? a.entry.Score() > b.entry.Score() : a.order > b.order;
    });
    ASSERT_EQ(league.size(), draws.size());
    for (std::size_t i = 0; i < league.size(); ++i) {
        EXPECT_EQ(league[i].Country(), draws[i].entry.Country()) << i;
        EXPECT_EQ(league[i].Name(), draws[i].entry.Name()) << i;
        EXPECT_EQ(league[i].Score(), draws[i].entry.Score()) << i;
    }
}

TEST_F(LeaderboardSystemTest, SortPutsTheLaterOfEqualScoresFirst) {
    // A plain stable sort would keep "second" before "fourth" and "first" before "third"; here
    // both pairs must come out reversed.
    std::vector<LeaderboardEntry> entries{{"a", "first", 5}, {"b", "second", 7}, {"c", "third", 5}, {"d", "fourth", 7}};
    LeaderboardSystem::SortByScore(entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"fourth", "second", "third", "first"}));
}

TEST_F(LeaderboardSystemTest, WritesOneLfLinePerEntry) {
    SetLevel(3);
    LeaderboardSystem::Instance()->Init({"kenya"});
    std::string expected;
    for (const LeaderboardEntry& e : LeaderboardSystem::Instance()->GetLeaderboard())
        expected += e.Country() + "," + e.Name() + "," + std::to_string(e.Score()) + "\n";
    // The lines must also stand in the order of the league, not just hold the same entries.
    EXPECT_EQ(FileText(), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 9);
}

TEST_F(LeaderboardSystemTest, ReadsOnlyWellFormedLines) {
    // Refused are a fourth field, a fraction, a missing score, 2147483648 (one above the largest
    // int) and a double sign. Accepted are an empty name, one plus or minus sign, and blanks
    // around a score. LF, CR LF and a lone CR each end a line: without the last, Awa and the Issa
    // line would run together.
    WriteFile(
        "kenya,Amani,1187\n"
        "kenya,,512\n"
        "kenya,Jean,Paul,40\n"
        "ghana,Kofi, 512\r\n"
        "ghana,Ama,4.5\n"
        "ghana,Yaw,\n"
        "mali,Awa,+12\r"
        "mali,Issa,2147483648\n"
        "mali,Fanta,-3\n"
        "mali,Oumou,+-3\n"
        "togo, Edem ,\t7 \n"
        "\n"
        "nonsense\n");
    LeaderboardSystem::Instance()->LoadLeaderboard();
    const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
    // Blanks are removed from the score but kept in the name " Edem ". The 7 stays behind the -3:
    // loading keeps the file's order and does not sort.
    const std::vector<std::tuple<std::string, std::string, int>> expected{
        {"kenya", "Amani", 1187}, {"kenya", "", 512},    {"ghana", "Kofi", 512},
        {"mali", "Awa", 12},      {"mali", "Fanta", -3}, {"togo", " Edem ", 7}};
    ASSERT_EQ(league.size(), expected.size());
    for (std::size_t i = 0; i < league.size(); ++i) {
        EXPECT_EQ(league[i].Country(), std::get<0>(expected[i])) << i;
        EXPECT_EQ(league[i].Name(), std::get<1>(expected[i])) << i;
        EXPECT_EQ(league[i].Score(), std::get<2>(expected[i])) << i;
    }
}

// A list ending in a line break gives an empty name; a name with a comma cannot be read back.
TEST_F(LeaderboardSystemTest, RoundTripKeepsEmptyNamesAndDropsNamesWithCommas) {
    TestResources resources(m_dataDir);
    // This list holds two names, "Jean,Paul" and the empty one after the line break; the CR
    // belongs to neither.
    resources.Add("LeaderboardSystem/name_list_testland.txt", "Jean,Paul\r\n");
    SetLevel(1);
    LeaderboardSystem::Instance()->Init({"testland"});
    const std::string file = FileText();
    const auto lines = std::count(file.begin(), file.end(), '\n');
    // A capital J occurs only in "Jean,Paul", so counting the letter counts the lines that cannot
    // be read back.
    const auto commaNames = static_cast<std::size_t>(std::count(file.begin(), file.end(), 'J'));
    ASSERT_EQ(lines, 9);
    // Both names must have been drawn at least once, or the checks below would prove nothing about
    // one of them.
    ASSERT_GT(commaNames, 0u);
    ASSERT_LT(commaNames, 9u);
    const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
    // All nine lines were written, but the league in memory already lacks the names with commas:
    // after Init it holds what the file gives back.
    EXPECT_EQ(league.size(), 9 - commaNames);
    for (const LeaderboardEntry& entry : league) {
        EXPECT_EQ(entry.Name(), "");
        EXPECT_NE(file.find("testland,," + std::to_string(entry.Score()) + "\n"), std::string::npos);
    }
}

TEST_F(LeaderboardSystemTest, CountriesWithoutNamesAreSkipped) {
    SetLevel(2);
    LeaderboardSystem::Instance()->Init({"atlantis", "kenya"});
    EXPECT_EQ(Logged("Name list not found for country: atlantis", Engine::LogLevel::Error), 1);
    const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
    // The country without names costs no places: all nine entries go to the other one.
    ASSERT_EQ(league.size(), 9u);
    for (const LeaderboardEntry& entry : league) EXPECT_EQ(entry.Country(), "kenya");
}

TEST_F(LeaderboardSystemTest, NoCountryWithNamesLeavesTheLeagueEmpty) {
    // Two ways to have nobody to draw: a country without a name list, and no country at all.
    for (const std::vector<std::string>& countries :
         {std::vector<std::string>{"atlantis"}, std::vector<std::string>{}}) {
        SetLevel(2);
        LeaderboardSystem::Instance()->Init(countries);
        EXPECT_TRUE(LeaderboardSystem::Instance()->GetLeaderboard().empty());
        EXPECT_EQ(FileText(), "");
        EXPECT_GE(Logged("LeaderboardSystem has no country with player names", Engine::LogLevel::Error), 1);
        Engine::World::Current().Clear();
    }
}

TEST_F(LeaderboardSystemTest, UsesBeforeInitAreReported) {
    LeaderboardSystem::Instance()->GetLeaderboard();
    EXPECT_FALSE(LeaderboardSystem::Instance()->CheckInitialized());
    // One message for each of the two calls above: reading the league reports the mistake as well
    // as the explicit check.
    EXPECT_EQ(Logged("LeaderboardSystem has not been initialized", Engine::LogLevel::Error), 2);
}

TEST_F(LeaderboardSystemTest, AFileThatCannotBeWrittenLeavesTheLeagueInMemory) {
    // A folder under the file's name makes the write fail whatever rights the test runs with.
    std::filesystem::create_directories(LeaderboardSystem::GetLeaderboardFilePath());  // no file can replace it
    SetLevel(1);
    LeaderboardSystem::Instance()->Init({"kenya"});
    EXPECT_EQ(LeaderboardSystem::Instance()->GetLeaderboard().size(), 9u);
    EXPECT_GE(Logged("Could not write the league file", Engine::LogLevel::Error), 1);
}

TEST_F(LeaderboardSystemTest, AFileThatCannotBeReadKeepsTheLeague) {
    WriteFile("kenya,Amani,1187\n");
    LeaderboardSystem::Instance()->LoadLeaderboard();
    // The file is swapped for a folder after one good load, so the second load has a league to
    // lose.
    std::filesystem::remove(LeaderboardSystem::GetLeaderboardFilePath());
    std::filesystem::create_directories(LeaderboardSystem::GetLeaderboardFilePath());
    LeaderboardSystem::Instance()->LoadLeaderboard();
    ASSERT_EQ(LeaderboardSystem::Instance()->GetLeaderboard().size(), 1u);
    EXPECT_EQ(LeaderboardSystem::Instance()->GetLeaderboard()[0].Name(), "Amani");
    EXPECT_EQ(Logged("Could not read the league file", Engine::LogLevel::Error), 1);
}

// A file the game cannot replace (an unwritable folder) may be of any length: only the league's
// nine players are read from it, the first valid ones.
TEST_F(LeaderboardSystemTest, AFileOfThousandsOfLinesGivesTheFirstNineValidEntries) {
    // The second line has a comma in its name and is skipped, so P3 is the second valid entry.
    // That is why entry i has the score i + 2, up to P10 at index 8.
    std::string text = "kenya,Amani,1\r\nkenya,Jean,Paul,2\n";
    for (int i = 3; i <= 20000; ++i) text += "kenya,P" + std::to_string(i) + "," + std::to_string(i) + "\r";
    WriteFile(text);
    LeaderboardSystem::Instance()->LoadLeaderboard();
    const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
    ASSERT_EQ(league.size(), 9u);
    EXPECT_EQ(league[0].Name(), "Amani");
    for (std::size_t i = 1; i < league.size(); ++i) EXPECT_EQ(league[i].Score(), int(i) + 2);
}

// Each level gained is announced first (the toast reads it); the league is drawn around the new
// level after the announcement, once per level.
TEST_F(LeaderboardSystemTest, IsDrawnAgainAfterEachLevelUpIsAnnounced) {
    SetLevel(1);
    LeaderboardSystem::Instance()->Init({"kenya"});
    // Relies on the order of the league: the last score is the lowest and must reach the start of
    // the level, the first is the highest and must stay below its end.
    auto drawnAt = [](int level) {
        const std::vector<LeaderboardEntry>& league = LeaderboardSystem::Instance()->GetLeaderboard();
        return league.size() == 9u && league.back().Score() >= ProgressionSystem::TotalXPRequiredForLevel(level - 1) &&
               league.front().Score() < ProgressionSystem::TotalXPRequiredForLevel(level);
    };
    std::vector<std::pair<int, bool>> announced;
    // The second value is taken while the announcement is running and asks for the level before:
    // true means that the old league is still in place.
    const auto token =
        ProgressionSystem::onLevelUp.Subscribe([&](int level) { announced.emplace_back(level, drawnAt(level - 1)); });
    // From 0 experience, 160 passes the ends of levels 1, 2 and 3 in one call, so three
    // announcements are due.
    ProgressionSystem::Instance()->AddXP(160, true);
    // The handler refers to variables of this test, while the event is static and would outlive
    // them.
    ProgressionSystem::onLevelUp.Unsubscribe(token);
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{2, true}, {3, true}, {4, true}}));
    EXPECT_TRUE(drawnAt(4));
    const std::string drawn = FileText();
    // 163 is still level 4, so there is no reason to draw, and the file must keep every byte.
    ProgressionSystem::Instance()->AddXP(3, false);  // a silent gain is no announcement
    EXPECT_EQ(FileText(), drawn);
}

TEST_F(LeaderboardSystemTest, InitRunsOnce) {
    SetLevel(1);
    LeaderboardSystem::Instance()->Init({"kenya"});
    const std::string first = FileText();
    // The other country would give different lines, so an unchanged file shows that the second
    // call drew nothing.
    LeaderboardSystem::Instance()->Init({"ghana"});
    EXPECT_EQ(FileText(), first);
}

}  // namespace
