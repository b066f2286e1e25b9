// What the game reads back from each route.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <algorithm>

namespace RankingTest {
namespace {

// Checks what every country record must satisfy, whatever its values. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectRecordShape(const nlohmann::json& record) {
    for (const char* key : {"points", "population", "threshold1", "threshold2", "threshold3"}) {
        // Has to come before the lookups below: reading a missing key of a const json object is
        // undefined.
        ASSERT_TRUE(record.contains(key)) << key << " missing in " << record;
        // The parser stores only non-negative integers as unsigned, so -1, 5.0 and "5" all fail
        // here.
        EXPECT_TRUE(record[key].is_number_unsigned()) << key << " in " << record;
        EXPECT_LE(record[key].get<uint64_t>(), UINT32_MAX) << key << " in " << record;
    }
    EXPECT_TRUE(record["code"].is_string()) << record;
    EXPECT_TRUE(record["name"].is_string()) << record;
    EXPECT_LT(record["threshold1"], record["threshold2"]) << record;
    EXPECT_LT(record["threshold2"], record["threshold3"]) << record;
}

using RoutesTest = RankingServerTest;

TEST_F(RoutesTest, GetCountryAnswersItsRecord) {
    nlohmann::json record = GetJson("/country/get/DZ");
    ExpectRecordShape(record);
    EXPECT_EQ(record["code"], "DZ");
    EXPECT_EQ(record["name"], "Algeria");
    // Exact because each test starts on an empty data folder.
    EXPECT_EQ(record["points"], 0);
}

TEST_F(RoutesTest, PutAddsToTheTotalAndAnswersTheUpdatedRecord) {
    Result first = PutScore(Client(), "DZ", 57);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    nlohmann::json record = nlohmann::json::parse(first->body);
    ExpectRecordShape(record);
    EXPECT_EQ(record["code"], "DZ");
    EXPECT_EQ(record["points"], 57);

    Result second = PutScore(Client(), "DZ", 43);
    ASSERT_TRUE(second);
    // 57 + 43: the upload adds to the total rather than replacing it, and the separate GET below
    // has to agree.
    EXPECT_EQ(nlohmann::json::parse(second->body)["points"], 100);
    EXPECT_EQ(GetJson("/country/get/DZ")["points"], 100);
}

TEST_F(RoutesTest, ScoresOfZeroAndOfTheMaximumAreAccepted) {
    Result zero = PutScore(Client(), "KE", 0);
    Result maximum = PutScore(Client(), "KE", TEST_MAX_POINTS);
    // Both results are tested before -> is used on them, since a request that failed has no
    // response.
    ASSERT_TRUE(zero && maximum);
    EXPECT_EQ(zero->status, 200) << zero->body;
    EXPECT_EQ(maximum->status, 200) << maximum->body;
    // The accepted zero adds nothing, so the total is exactly one maximum.
    EXPECT_EQ(GetJson("/country/get/KE")["points"], TEST_MAX_POINTS);
}

TEST_F(RoutesTest, AllCountriesListsTheCatalogueMostPointsFirst) {
    // The smaller score goes in first, so the expected order, SN with 9 before GH with 5, cannot
    // come from the order of upload.
    ASSERT_EQ(PutScore(Client(), "GH", 5)->status, 200);
    ASSERT_EQ(PutScore(Client(), "SN", 9)->status, 200);

    nlohmann::json all = GetJson("/country/all");
    ASSERT_TRUE(all.is_array());
    // The whole catalogue is listed, including the 32 countries that have no points here.
    ASSERT_EQ(all.size(), 34u);
    EXPECT_EQ(all[0]["code"], "SN");
    EXPECT_EQ(all[1]["code"], "GH");
    std::vector<std::string> codes;
    for (const nlohmann::json& record : all) {
        ExpectRecordShape(record);
        codes.push_back(record["code"]);
    }
    // std::unique() only finds equal neighbours, so the codes are sorted first; the order of the
    // answer is checked on the untouched array.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end()) << "a country is listed twice";
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        // Strictly greater, as is_sorted() requires of a comparison; the countries tied at 0 may
        // then stand in any order.
        return a["points"].template get<uint64_t>() > b["points"].template get<uint64_t>();
    }));
}

TEST_F(RoutesTest, TheGamesOwnCodesNameTheirCountries) {
    // Not ISO 3166: GA is Gambia and GB is Gabon in the game.
    const std::map<std::string, std::string> names{
        {"CO", "Comoros"}, {"GE", "Equatorial Guinea"}, {"GB", "Gabon"}, {"GA", "Gambia"}, {"SO", "Sudan"}};
    for (const auto& [code, name] : names) {
        EXPECT_EQ(GetJson("/country/get/" + code)["name"], name) << code;
    }
}

TEST_F(RoutesTest, HealthCheckAnswersOk) { EXPECT_EQ(GetJson("/healthz")["status"], "ok"); }

TEST_F(RoutesTest, HeadOnAReadingRouteAnswersAsGetWithoutTheBody) {
    for (const char* path : {"/healthz", "/country/get/DZ", "/country/all", "/country/get/XX"}) {
        Result get = Client().Get(path);
        ASSERT_TRUE(get) << path;
        // Sent as raw bytes so that anything following the headers would be seen.
        std::string head =
            ExchangeRaw(m_server->Port(), ServerCertificates().ca,
                        std::string("HEAD ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(StatusOf(head), get->status) << path;
        // HEAD must announce the length of the body that GET sends, although it sends none itself.
        EXPECT_NE(head.find("Content-Length: " + std::to_string(get->body.size()) + "\r\n"), std::string::npos) << head;
        EXPECT_TRUE(head.ends_with("\r\n\r\n")) << "no body after the headers: " << head;
    }
}

TEST_F(RoutesTest, TotalsBeyond32BitsAreAnsweredSaturatedNeverWrapped) {
    // Raises the limit to UINT32_MAX, so that two uploads are enough to pass 32 bits.
    Restart({"--max-points", "4294967295"});
    ASSERT_EQ(PutScore(Client(), "NG", UINT32_MAX)->status, 200);
    Result over = PutScore(Client(), "NG", UINT32_MAX);
    ASSERT_TRUE(over);
    // The true sum is 8589934590; wrapped to 32 bits it would read 4294967294, one less than the
    // saturated value expected here.
    EXPECT_EQ(nlohmann::json::parse(over->body)["points"], UINT32_MAX);
    EXPECT_EQ(Totals()["NG"], UINT32_MAX);
}

}  // namespace
}  // namespace RankingTest
