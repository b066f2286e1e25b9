#pragma once
#include <string>

/// One country of the catalogue; made only by `Countries` and never changed.
class Country {
public:
    Country(std::string name, std::string code, bool hasLeaderboardNames)
        : m_name(std::move(name)), m_code(std::move(code)), m_hasLeaderboardNames(hasLeaderboardNames) {}

    /// Name key: lower-case English with "_"; used in storage, resource names and text keys.
    std::string m_name;
    /// The code the ranking server knows the country by (not always ISO 3166).
    std::string m_code;
    /// A list of player names exists for the local league.
    bool m_hasLeaderboardNames;
};
