/*
 * Draws a league of made-up players whose scores lie in the experience band of the player's level,
 * and keeps it both in memory and in a comma-separated text file. Init has to come first: it reads
 * the name lists, generates and saves a league, then parses the file back, so what stands in the
 * file becomes the league. While the object is enabled, each announced level-up draws and saves a
 * new one. A failed write or read is logged and does not clear the league in memory.
 */
#include "countries/LeaderboardSystem.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"
#include "progression/ProgressionSystem.h"

namespace Zarvo {
namespace {

/// Pieces between "\r\n", "\r" or "\n" breaks, empty ones included.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // For "\r\n" the index steps over the "\n" while `c` still holds "\r", so the pair makes
        // one break: "A\r\nB" gives "A" and "B".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// A decimal 32-bit integer, white space around it and a leading sign allowed.
std::optional<int> ParseScore(const std::string& field) {
    std::size_t begin = 0, end = field.size();
    while (begin < end && IsBlank(field[begin])) ++begin;
    while (end > begin && IsBlank(field[end - 1])) --end;
    // std::from_chars accepts a minus but no plus, so the plus is taken off here; "+5" gives 5,
    // while a bare "+" or "+-5" is refused.
    if (begin < end && field[begin] == '+') {
        ++begin;
        if (begin == end || field[begin] == '-') return std::nullopt;
    }
    int value = 0;
    const auto [stop, error] = std::from_chars(field.data() + begin, field.data() + end, value);
    // Trailing characters count as failure too: "12x" stops before the end, and a number beyond
    // the int range reports an error.
    if (error != std::errc() || stop != field.data() + end) return std::nullopt;
    return value;
}

std::optional<LeaderboardEntry> ParseEntry(const std::string& line) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 3) return std::nullopt;
    const std::optional<int> score = ParseScore(fields[2]);
    if (!score) return std::nullopt;
    return LeaderboardEntry(fields[0], fields[1], *score);
}

/// The first `count` valid entries of the league file's text, in file order. A file the game could
/// not replace may be anyone's, of any length: the rest of it is never made into entries.
std::vector<LeaderboardEntry> ParseLeague(const std::string& text, std::size_t count) {
    std::vector<LeaderboardEntry> league;
    for (std::size_t begin = 0; begin <= text.size() && league.size() < count;) {
        // Without a further break the search gives npos, which the minimum turns into the text's
        // end; `begin` then passes the size and the loop stops.
        std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
        if (std::optional<LeaderboardEntry> entry = ParseEntry(text.substr(begin, end - begin)))
            league.push_back(std::move(*entry));
        if (text.compare(end, 2, "\r\n") == 0) ++end;
        begin = end + 1;
    }
    return league;
}

}  // namespace

void LeaderboardSystem::Init(const std::vector<std::string>& _countryList) {
    if (m_initialized) return;
    m_countryList = _countryList;
    // Set before the steps below, since GenerateLeaderboard checks it; the names must be loaded
    // before the draw.
    m_initialized = true;
    LoadPlayerNames();
    GenerateLeaderboard();
    LoadLeaderboard();
}

void LeaderboardSystem::OnEnable() {
    // The handler captures `this`, so the token is kept for OnDisable to drop the subscription.
    m_levelUpToken = ProgressionSystem::onLevelUpAnnounced.Subscribe([this](int) { GenerateLeaderboard(); });
}

void LeaderboardSystem::OnDisable() { ProgressionSystem::onLevelUpAnnounced.Unsubscribe(m_levelUpToken); }

bool LeaderboardSystem::CheckInitialized() const {
    if (!m_initialized) Engine::Log::Error("LeaderboardSystem has not been initialized");
    return m_initialized;
}

const std::vector<LeaderboardEntry>& LeaderboardSystem::GetLeaderboard() const {
    CheckInitialized();
    return m_leaderboard;
}

void LeaderboardSystem::LoadPlayerNames() {
    m_nameList.clear();
    for (const std::string& key : m_countryList) {
        const std::optional<std::string> text = Engine::Resources::LoadText("LeaderboardSystem/name_list_" + key);
        if (!text) {
            Engine::Log::Error("Name list not found for country: " + key);
            continue;
        }
        m_nameList[key] = SplitLines(*text);
    }
}

void LeaderboardSystem::GenerateLeaderboard() {
    CheckInitialized();
    const int level = ProgressionSystem::Instance()->GetCurrentLevel();
    // The top level has no band of its own and shares the one below: with a MaxLevel of 10, levels
    // 9 and 10 both draw between the totals for 8 and 9.
    const int band = level >= ProgressionSystem::MaxLevel ? ProgressionSystem::MaxLevel - 1 : level;
    const int low = ProgressionSystem::Instance()->TotalXPRequiredForLevel(band - 1);
    const int high = ProgressionSystem::Instance()->TotalXPRequiredForLevel(band);
    // A country without names cannot supply a player: draw among those that can.
    const std::vector<std::string> countries = CountriesWithNames();
    std::vector<LeaderboardEntry> league;
    if (countries.empty()) Engine::Log::Error("LeaderboardSystem has no country with player names");
    for (int i = 0; i < LEADERBOARD_ENTRIES_COUNT && !countries.empty(); ++i)
        league.push_back(DrawEntry(countries, low, high));
    SortByScore(league);
    m_leaderboard = std::move(league);
    SaveLeaderboard();
}

// A key listed twice is returned twice and so has twice the chance in DrawEntry.
std::vector<std::string> LeaderboardSystem::CountriesWithNames() const {
    std::vector<std::string> countries;
    for (const std::string& key : m_countryList) {
        const auto names = m_nameList.find(key);
        if (names != m_nameList.end() && !names->second.empty()) countries.push_back(key);
    }
    return countries;
}

LeaderboardEntry LeaderboardSystem::DrawEntry(const std::vector<std::string>& countries, int low, int high) const {
    // Both index draws need a non-empty list and rely on Range leaving out its upper bound; `at`
    // needs a country that has names, as CountriesWithNames ensures.
    const std::string& country = countries[Engine::Random::Range(0, static_cast<int>(countries.size()))];
    const std::vector<std::string>& names = m_nameList.at(country);
    const std::string& name = names[Engine::Random::Range(0, static_cast<int>(names.size()))];
    return LeaderboardEntry(country, name, Engine::Random::Range(low, high));
}

void LeaderboardSystem::SortByScore(std::vector<LeaderboardEntry>& entries) {
    std::vector<LeaderboardEntry> sorted;
    for (LeaderboardEntry& entry : entries) {
        // Stops at the first score that is not higher, so scores 50, 80, 50 become 80, then the
        // second 50, then the first.
        auto at = sorted.begin();
        while (at != sorted.end() && at->Score() > entry.Score()) ++at;
        sorted.insert(at, std::move(entry));
    }
    entries = std::move(sorted);
}

void LeaderboardSystem::SaveLeaderboard() {
    CheckInitialized();
    std::string text;
    for (const LeaderboardEntry& entry : m_leaderboard)
        text += entry.Country() + "," + entry.Name() + "," + std::to_string(entry.Score()) + "\n";
    const std::string path = GetLeaderboardFilePath();
    if (!Engine::Files::WriteTextAtomic(path, text))
        Engine::Log::Error("Could not write the league file " + path + ": the league is kept in memory");
}

void LeaderboardSystem::LoadLeaderboard() {
    const std::string path = GetLeaderboardFilePath();
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing. A missing file is generated
    // once more; if it still is not there, the league in memory stands.
    if (!std::filesystem::exists(path, ignored)) {
        GenerateLeaderboard();
        if (!std::filesystem::exists(path, ignored)) return;
    }
    // Checking for a regular file keeps a directory of that name from being read.
    const std::optional<std::string> text =
        std::filesystem::is_regular_file(path, ignored) ? Engine::Files::ReadText(path) : std::nullopt;
    if (!text) {
        Engine::Log::Error("Could not read the league file " + path + ": the league is kept in memory");
        return;
    }
    m_leaderboard = ParseLeague(*text, LEADERBOARD_ENTRIES_COUNT);
}

std::string LeaderboardSystem::GetLeaderboardFilePath() {
    return Engine::Files::DataPath() + "/current_leaderboard.txt";
}

}  // namespace Zarvo
