#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// The country ranking client: sends each round's score for the country it is handed,
/// keeps that country's record and fetches the standings of all countries, over HTTPS.
/// One client per scene; a second one created while another lives removes itself.
class Ranking : public Engine::Component {
public:
    /// A country's record on the server; the field names are its JSON keys.
    struct CountryScoreData {
        static constexpr int MaxLevel = 4;

        std::string code;
        std::string name;
        std::uint32_t points = 0;
        std::uint32_t population = 0;
        std::uint32_t threshold1 = 0;
        std::uint32_t threshold2 = 0;
        std::uint32_t threshold3 = 0;

        std::uint32_t score() const { return points; }
        /// 1 to 4: how many thresholds the points have reached, plus one.
        int level() const;
        /// The threshold of the next level; 0 at the top level.
        std::uint32_t nextObjective() const;
        /// The localised reward of the next level; "" at the top level.
        std::string nextUnlockedItem() const;
        /// -1 when c1 has more points, else 1 (never 0): most points first.
        static int Compare(const CountryScoreData& c1, const CountryScoreData& c2);
    };

    /// The body of a score upload.
    struct PutScoreData {
        std::string code;
        std::uint32_t points = 0;
    };

    /// The standings as the JSON mapper reads them.
    struct CountriesScoresData {
        std::vector<CountryScoreData> m_scores;
    };

    /// The current client, or none.
    static Ranking* Instance() { return s_instance.Get(); }
    /// The server's base URL (scheme and host; a trailing slash is dropped).
    static void SetServerUrl(std::string url);
    /// The codes of the catalogue's countries: the standings keep only their records.
    static void SetCountryCodes(std::vector<std::string> codes) { s_countryCodes = std::move(codes); }

    // Kept for the whole run, across scenes.
    static inline bool CountryScoreAvailable = false;
    /// The last exchange about the country's record failed (no server, no network, a bad answer).
    static inline bool CountryScoreFailed = false;
    static CountryScoreData CountryScore;

    // This client's standings, best first.
    bool CountryScoresAvailable = false;
    std::vector<CountryScoreData> CountryScores;

    /// Points as the integer formatter takes them: beyond its range they show as its largest value.
    static int DisplayPoints(std::uint32_t points);

    /// `countryCode` is the selected country's, "" when none is (then nothing is sent).
    void SendScore(const std::string& countryCode, std::uint32_t score);
    void GetSelectedCountryScore(const std::string& countryCode);

    void Awake() override;

private:
    Engine::Routine GetScore(std::string code);
    Engine::Routine PutScore(std::string code, std::uint32_t score);
    Engine::Routine GetAllCountriesScores();

    static inline Engine::Ref<Ranking> s_instance;
    static inline std::string m_serverIp = PELOTRIX_RANKING_URL;
    static inline std::vector<std::string> s_countryCodes;
    bool m_gettingCountryScores = false;
};
