#pragma once
#include <map>
#include <string>
#include <vector>

#include "countries/LeaderboardEntry.h"
#include "framework/Singleton.h"
#include "platform/engine/Event.h"

namespace Zarvo {

/// The local league: nine made-up players of the player's level, drawn from the
/// countries' name lists, kept in "current_leaderboard.txt" in the data folder.
class LeaderboardSystem : public Singleton<LeaderboardSystem> {
public:
    static constexpr int LEADERBOARD_ENTRIES_COUNT = 9;

    /// Once per process: takes the name-list countries, then loads the names,
    /// generates, saves and reads back the league.
    void Init(const std::vector<std::string>& _countryList);
    /// Logs an error when called before Init; callers go on either way.
    bool CheckInitialized() const;
    /// The league itself, highest score first.
    const std::vector<LeaderboardEntry>& GetLeaderboard() const;
    /// A new league for the player's current level, saved at once.
    void GenerateLeaderboard();

    /// The league is drawn again after each level-up announced while it lives.
    void OnEnable() override;
    void OnDisable() override;

    void LoadPlayerNames();
    void SaveLeaderboard();
    void LoadLeaderboard();
    static std::string GetLeaderboardFilePath();

    /// Highest score first; among equal scores the entry that comes later goes first.
    static void SortByScore(std::vector<LeaderboardEntry>& entries);

private:
    std::vector<std::string> CountriesWithNames() const;
    LeaderboardEntry DrawEntry(const std::vector<std::string>& countries, int low, int high) const;

    std::vector<std::string> m_countryList;
    std::map<std::string, std::vector<std::string>> m_nameList;
    std::vector<LeaderboardEntry> m_leaderboard;
    bool m_initialized = false;
    Engine::Event<int>::Token m_levelUpToken = 0;
};

}  // namespace Zarvo
