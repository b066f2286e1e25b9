// The ranking server's answers as a broken or hostile server may send them: the client maps
// a record or the standings only from JSON of that shape and refuses anything else, saying why.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "countries/RankingJson.h"

namespace {

using nlohmann::json;

void CheckRecord(const std::string& body) {
    std::string error;
    const auto record = RankingJson::ReadCountryScore(body, error);
    if (!record) {
        Fuzz::Require(!error.empty(), "a refused record says why");
        return;
    }
    Fuzz::Require(json::accept(body), "only JSON maps to a record");
    Fuzz::Require(record->level() >= 1 && record->level() <= Ranking::CountryScoreData::MaxLevel,
                  "a record's level is 1 to 4");
}

void CheckStandings(const std::string& body) {
    std::string error;
    const auto standings = RankingJson::ReadStandings(body, error);
    if (!standings) {
        Fuzz::Require(!error.empty(), "refused standings say why");
        return;
    }
    const json list = json::parse(body, nullptr, false);
    Fuzz::Require(list.is_array(), "only a JSON list maps to standings");
    Fuzz::Require(standings->m_scores.size() == list.size(), "the standings keep every record of the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string body = Fuzz::Text(data, size);
    CheckRecord(body);
    CheckStandings(body);
    return 0;
}
