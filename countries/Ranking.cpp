/*
 * Talks to the ranking server in coroutines and keeps the answers for others to poll. SendScore
 * uploads a score, stores the record that comes back and then fetches the standings;
 * GetSelectedCountryScore asks for the record alone, unless it is already held. The record and its
 * flags are static and outlive a scene, while the standings belong to the instance. The country
 * codes must be set before the standings arrive, since an empty list filters out every record.
 */
#include "countries/Ranking.h"

#include <algorithm>
#include <limits>

#include "countries/RankingJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/WebRequest.h"

namespace {

constexpr float kStandingsRetryDelay = 0.2f;
constexpr std::size_t kQuotedBodyLimit = 200;

std::string Unexpected(const std::string& reason, const std::string& body) {
    return "unexpected answer (" + reason + "): " + body.substr(0, kQuotedBodyLimit);
}

/// Stores the country record a request answered and logs `successLine` with the body;
/// a failed request or an unexpected body logs the error line instead and stores nothing.
bool StoreRecord(const Engine::WebRequest& request, const std::string& successLine) {
    std::string error = request.Error();
    std::optional<Ranking::CountryScoreData> record;
    if (request.Succeeded()) {
        record = RankingJson::ReadCountryScore(request.ResponseText(), error);
        if (!record) error = Unexpected(error, request.ResponseText());
    }
    if (!record) {
        Engine::Log::Error("Score send ERROR: " + error);
        // CountryScoreAvailable needs no change here, as it is cleared before either request is
        // sent.
        Ranking::CountryScoreFailed = true;
        return false;
    }
    Engine::Log::Info(successLine + request.ResponseText());
    Ranking::CountryScore = *record;
    Ranking::CountryScoreAvailable = true;
    Ranking::CountryScoreFailed = false;
    return true;
}

std::shared_ptr<Engine::WebRequest> SendJsonRequest(std::shared_ptr<Engine::WebRequest> request) {
    request->SetHeader("Content-Type", "application/json");
    request->Send();
    return request;
}

}  // namespace

Ranking::CountryScoreData Ranking::CountryScore;

void Ranking::SetServerUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    m_serverIp = std::move(url);
}

int Ranking::DisplayPoints(std::uint32_t points) {
    // 3,000,000,000 points come out as 2,147,483,647, where a plain cast would give a negative
    // number.
    return static_cast<int>(std::min<std::uint32_t>(points, std::numeric_limits<int>::max()));
}

void Ranking::Awake() {
    // The first living client keeps its place; a later one destroys its whole object, other
    // components included.
    if (s_instance && s_instance.Get() != this) {
        Engine::GameObject::Destroy(GetGameObject());
        return;
    }
    s_instance.Reset(this);
}

void Ranking::SendScore(const std::string& countryCode, std::uint32_t score) {
    // Cleared at once so the points from before this score are not shown as current while the
    // upload runs.
    CountryScoreAvailable = false;
    StartRoutine(PutScore(countryCode, score));
}

void Ranking::GetSelectedCountryScore(const std::string& countryCode) { StartRoutine(GetScore(countryCode)); }

// The code is taken by value so that the coroutine holds its own copy across the wait, when the
// caller's string may be gone.
Engine::Routine Ranking::GetScore(std::string code) {
    if (code.empty()) {
        Engine::Log::Warning("GetScore without a selected country");
        co_return;
    }
    // A held record serves only for the same country; a change of country fetches anew.
    if (CountryScoreAvailable && CountryScore.code == code) {
        Engine::Log::Info("GetScore update not needed");
        co_return;
    }
    CountryScoreAvailable = false;
    auto request = SendJsonRequest(Engine::WebRequest::Get(m_serverIp + "/country/get/" + code));
    Engine::Log::Info("Starting GetScore request");
    co_await Engine::WaitForRequest(request);
    StoreRecord(*request, "Score get SUCCESS : ");
}

Engine::Routine Ranking::PutScore(std::string code, std::uint32_t score) {
    if (code.empty()) {
        Engine::Log::Warning("PutScore without a selected country");
        co_return;
    }
    const std::string body = RankingJson::Write({code, score});
    const std::string url = m_serverIp + "/score/save/" + code + "/" + std::to_string(score);
    auto request = SendJsonRequest(Engine::WebRequest::Put(url, body));
    Engine::Log::Info("Starting PutScore request");
    co_await Engine::WaitForRequest(request);
    if (!StoreRecord(*request, "Score send SUCCESS : ")) co_return;
    request.reset();
    // Started only once the server has answered with a valid record, so the standings are asked
    // for after the upload.
    StartRoutine(GetAllCountriesScores());
}

Engine::Routine Ranking::GetAllCountriesScores() {
    if (m_gettingCountryScores) co_await Engine::NextFrame{};
    m_gettingCountryScores = true;
    const std::string url = m_serverIp + "/country/all";
    auto request = Engine::WebRequest::Get(url);
    request->Send();
    Engine::Log::Info("Starting GetAllCountriesScores request");
    co_await Engine::WaitForRequest(request);
    std::string error = request->Error();
    std::optional<CountriesScoresData> standings;
    if (request->Succeeded()) {
        const std::string& body = request->ResponseText();
        if (body.empty()) {
            Engine::Log::Info("Got countries scores : ");
            co_return;
        }
        standings = RankingJson::ReadStandings(body, error);
        if (!standings) error = Unexpected(error, body);
    }
    if (!standings) {
        Engine::Log::Error("GetScoreAllCountryScores ERROR: " + error);
        // The next attempt is a new routine after 0.2 seconds; standings already held stay as they
        // are meanwhile.
        co_await Engine::WaitForSeconds{kStandingsRetryDelay};
        Engine::Log::Warning("Retrying call to : " + url);
        StartRoutine(GetAllCountriesScores());
        co_return;
    }
    Engine::Log::Info("Got countries scores : " + request->ResponseText());
    std::vector<CountryScoreData> kept;
    for (CountryScoreData& record : standings->m_scores)
        if (std::find(s_countryCodes.begin(), s_countryCodes.end(), record.code) != s_countryCodes.end())
            kept.push_back(std::move(record));
    // Compare gives 1 for equal points, so the test is false both ways and tied records keep the
    // server's order: 30, 50, 30 becomes 50 and then both 30s as they came.
    std::stable_sort(kept.begin(), kept.end(), [](const CountryScoreData& a, const CountryScoreData& b) {
        return CountryScoreData::Compare(a, b) < 0;
    });
    CountryScores = std::move(kept);
    CountryScoresAvailable = true;
    m_gettingCountryScores = false;
}
