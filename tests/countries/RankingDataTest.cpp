/*
 * Checks the ranking's data rules without a server: what a country record derives from its points,
 * how records compare, and how JSON is written and read. The readers return an empty result and
 * fill in an error text when they refuse a body, and the tests check both sides of that. The last
 * test loads scenes instead, to show which client becomes the shared instance when there are
 * several.
 */
#include <gtest/gtest.h>

#include "countries/Ranking.h"
#include "countries/RankingJson.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Record = Ranking::CountryScoreData;
using Zarvo::LocalizationManager;

// Built on EngineTest because reward names come from the text table and the last test loads
// layouts.
class RankingDataTest : public EngineTest {};

// The limits 100, 500 and 2000 are the ones the table in the next test is worked out from.
Record WithPoints(std::uint32_t points) {
    Record record;
    record.points = points;
    record.threshold1 = 100;
    record.threshold2 = 500;
    record.threshold3 = 2000;
    return record;
}

// Reaching a threshold already counts as the next level: 99 points are level 1 with 100 to reach,
// 100 points are level 2 with 500 to reach. From 2000 on the level stays 4, the objective is 0 and
// the reward text is empty, up to the largest 32-bit value.
TEST_F(RankingDataTest, LevelObjectiveAndRewardFollowTheThresholds) {
    const struct {
        std::uint32_t points;
        int level;
        std::uint32_t objective;
        const char* rewardKey;  // nullptr: no reward left
    } cases[] = {
        {0, 1, 100, "UNLOCK_BALL"},     {99, 1, 100, "UNLOCK_BALL"},         {100, 2, 500, "UNLOCK_OUTFIT"},
        {499, 2, 500, "UNLOCK_OUTFIT"}, {500, 3, 2000, "UNLOCK_SUPPORTERS"}, {1999, 3, 2000, "UNLOCK_SUPPORTERS"},
        {2000, 4, 0, nullptr},          {4294967295u, 4, 0, nullptr}};
    for (const auto& c : cases) {
        const Record record = WithPoints(c.points);
        EXPECT_EQ(record.level(), c.level) << c.points;
        EXPECT_EQ(record.nextObjective(), c.objective) << c.points;
        EXPECT_EQ(record.nextUnlockedItem(), c.rewardKey ? LocalizationManager::GetLocalizedValue(c.rewardKey) : "")
            << c.points;
        EXPECT_EQ(record.score(), c.points);
    }
}

// The record with more points comes first, so (5, 4) gives -1. A tie gives 1 whichever way round
// it is asked, so callers cannot wait for 0.
TEST_F(RankingDataTest, CompareNeverAnswersEqual) {
    EXPECT_EQ(Record::Compare(WithPoints(5), WithPoints(4)), -1);
    EXPECT_EQ(Record::Compare(WithPoints(4), WithPoints(5)), 1);
    EXPECT_EQ(Record::Compare(WithPoints(4), WithPoints(4)), 1);
}

TEST_F(RankingDataTest, UploadBodyIsCompactCodeThenPoints) {
    EXPECT_EQ(RankingJson::Write({"DZ", 57}), R"({"code":"DZ","points":57})");
    // The largest 32-bit value has to be written unsigned, not as -1.
    EXPECT_EQ(RankingJson::Write({"GA", 4294967295u}), R"({"code":"GA","points":4294967295})");
}

// The unknown key "rank" is passed over, and the points are the largest value the field holds.
TEST_F(RankingDataTest, ReadsARecordByKey) {
    std::string error;
    const auto record = RankingJson::ReadCountryScore(
        R"({"code":"KE","name":"Kenya","points":4294967295,"population":55000000,"threshold1":1,)"
        R"("threshold2":2,"threshold3":3,"rank":7})",
        error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->code, "KE");
    EXPECT_EQ(record->name, "Kenya");
    EXPECT_EQ(record->points, 4294967295u);
    EXPECT_EQ(record->population, 55000000u);
    EXPECT_EQ(record->threshold3, 3u);

    // Missing keys are no error; the fields keep their defaults.
    const auto sparse = RankingJson::ReadCountryScore(R"({"code":"KE"})", error);
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->points, 0u);
    EXPECT_EQ(sparse->name, "");
}

TEST_F(RankingDataTest, RefusesWhatIsNotARecord) {
    // Covers wrong outer types, numbers out of range or of the wrong kind, null for a number, a
    // missing closing brace, and a byte that is not valid UTF-8.
    for (const char* body :
         {"", "garbage", "[1,2]", "\"KE\"", "null", R"({"points":-1})", R"({"points":4294967296})", R"({"points":4.5})",
          R"({"points":"57"})", R"({"code":5})", R"({"threshold2":null})", R"({"code":"KE")", "{\"code\":\"\xff\"}"}) {
        // Declared inside the loop, so a text left by an earlier body cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(RankingJson::ReadCountryScore(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

// The second record of the first bad body is at fault, yet the good KE before it is not returned
// either.
TEST_F(RankingDataTest, StandingsAreRefusedWholeWhenOneRecordIsBad) {
    std::string error;
    const auto good =
        RankingJson::ReadCountriesScores(R"({ "m_scores": [{"code":"KE"},{"code":"GA","points":3}]})", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->m_scores.size(), 2u);
    for (const char* wrapped : {R"({ "m_scores": [{"code":"KE"},{"points":-5}]})", R"({ "m_scores": {"code":"KE"}})",
                                R"({ "m_scores": [1]})", R"({ "m_scores": nonsense})"})
        EXPECT_FALSE(RankingJson::ReadCountriesScores(wrapped, error)) << wrapped;
}

// ReadStandings takes the bare list the server sends. The body [],"x":1 is not JSON by itself, but
// inside { "m_scores": ... } it would become a valid object, so the list has to be checked before
// any wrapping.
TEST_F(RankingDataTest, StandingsMustBeAListOnTheirOwn) {
    std::string error;
    const auto list = RankingJson::ReadStandings(R"([{"code":"KE","points":7}])", error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->m_scores.at(0).points, 7u);
    EXPECT_TRUE(RankingJson::ReadStandings("[]", error));
    // Bodies that only read as standings once wrapped: they could rewrite the answer.
    for (const char* body :
         {R"([],"x":1)", R"([{"code":"DZ","points":1}], "m_scores": [{"code":"DZ","points":4000000000}])",
          R"({"code":"KE"})", "[1"})
        EXPECT_FALSE(RankingJson::ReadStandings(body, error)) << body;
}

// The first client in a scene stays the instance, and the object of a second one is marked for
// destruction while the layout is still loading. After a scene change the new scene's client takes
// over, so the old one does not block it.
TEST_F(RankingDataTest, OneClientPerSceneAndEachSceneHasItsOwn) {
    Ranking* first = nullptr;
    Ranking* second = nullptr;
    LoadLayout([&] {
        first = Engine::GameObject::Create("Ranking")->AddComponent<Ranking>();
        second = Engine::GameObject::Create("Another Ranking")->AddComponent<Ranking>();
    });
    EXPECT_EQ(Ranking::Instance(), first);
    EXPECT_TRUE(second->GetGameObject()->DestroyRequested());
    Step();

    Ranking* next = nullptr;
    LoadLayout([&next] { next = Engine::GameObject::Create("Ranking")->AddComponent<Ranking>(); }, "Next");
    EXPECT_EQ(Ranking::Instance(), next);
}

}  // namespace
