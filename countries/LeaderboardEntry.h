#pragma once
#include <string>

namespace Zarvo {

/// One row of the local league: a made-up player (or the player) of a country.
class LeaderboardEntry {
public:
    LeaderboardEntry() = default;
    LeaderboardEntry(std::string country, std::string name, int score)
        : m_country(std::move(country)), m_name(std::move(name)), m_score(score) {}

    /// The country's name key.
    const std::string& Country() const { return m_country; }
    void SetCountry(std::string country) { m_country = std::move(country); }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Experience total.
    int Score() const { return m_score; }
    void SetScore(int score) { m_score = score; }

private:
    std::string m_country;
    std::string m_name;
    int m_score = 0;
};

}  // namespace Zarvo
