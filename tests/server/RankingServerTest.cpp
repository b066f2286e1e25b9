/*
 * Keeps one ranking server and at most one client for each test, and reads the server's JSON
 * answers for the checks. SetUp is a plain Restart, so a first start and a later one take the same
 * path. The client is made on first use and dropped at each restart, because it is tied to the
 * port of the server it came from.
 */
#include "RankingServerTest.h"

namespace RankingTest {

Result PutScore(HttpsClient& client, const std::string& code, uint64_t points) {
    std::string body = nlohmann::json{{"code", code}, {"points", points}}.dump();
    return client.Put(("/score/save/" + code + "/" + std::to_string(points)).c_str(), body, "application/json");
}

void RankingServerTest::SetUp() { Restart(); }

void RankingServerTest::Restart(std::vector<std::string> extraArgs) {
    m_client.reset();
    // The old server has to be gone before the new one opens the same folder; assigning alone
    // would start the new one first.
    m_server.reset();
    // Put in front, so the arguments of the caller come later on the command line.
    extraArgs.insert(extraArgs.begin(), {"--max-points", std::to_string(TEST_MAX_POINTS)});
    m_server = std::make_unique<ServerProcess>(m_dir.Path() / "data", extraArgs);
}

HttpsClient& RankingServerTest::Client() {
    if (!m_client) {
        m_client = m_server->Client();
    }
    return *m_client;
}

nlohmann::json RankingServerTest::GetJson(const std::string& path) {
    Result result = Client().Get(path.c_str());
    if (!result) {
        ADD_FAILURE() << "GET " << path << " failed: " << result.ErrorText();
        return nullptr;
    }
    EXPECT_EQ(result->status, 200) << path << ": " << result->body;
    // Text that is not JSON gives a discarded value instead of an exception; Totals then reports
    // it as not an array.
    return nlohmann::json::parse(result->body, nullptr, false);
}

std::map<std::string, uint64_t> RankingServerTest::Totals() {
    std::map<std::string, uint64_t> totals;
    nlohmann::json all = GetJson("/country/all");
    if (!all.is_array()) {
        ADD_FAILURE() << "/country/all is not an array: " << all;
        return totals;
    }
    for (const nlohmann::json& record : all) {
        // A record without one of these fields throws and fails the test, where operator[] could
        // not tell it apart.
        totals[record.at("code").get<std::string>()] = record.at("points").get<uint64_t>();
    }
    return totals;
}

}  // namespace RankingTest
