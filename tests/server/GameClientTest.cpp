// The game's own ranking client against the real pelotrix-ranking over verified HTTPS.
#include <gtest/gtest.h>

#include "TestServer.h"
#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WebRequest.h"
#include "support/EngineTest.h"

namespace {

using Engine::GameObject;

// Each test gets a fresh server on an empty folder, and the game's static client settings point at
// it until TearDown puts them back.
class GameClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_server = std::make_unique<RankingTest::ServerProcess>(m_serverData.Path());
        // The address and the CA are static settings, so they are in place before the layout below
        // creates the Ranking component that uses them.
        Ranking::SetServerUrl("https://127.0.0.1:" + std::to_string(m_server->Port()));
        Engine::WebRequest::SetCaFile(RankingTest::ServerCertificates().ca.string());
        // These statics outlive a test. Left set, the first wait in a test would end at once on
        // the score of an earlier one.
        Ranking::CountryScoreAvailable = false;
        Ranking::CountryScore = {};
        LoadLayout([this] { m_ranking = GameObject::Create("Ranking")->AddComponent<Ranking>(); });
    }
    void TearDown() override {
        // The application is reset while its server still runs, and the server goes before the
        // static settings are restored.
        Engine::Application::Current().Reset();
        m_server.reset();
        Ranking::SetServerUrl(PELOTRIX_RANKING_URL);
        Engine::WebRequest::SetCaFile("");
        EngineTest::TearDown();
    }

    RankingTest::TempDir m_serverData;
    std::unique_ptr<RankingTest::ServerProcess> m_server;
    Ranking* m_ranking = nullptr;
};

TEST_F(GameClientTest, ARoundsScoreReachesTheCountryAndTheStandingsFollow) {
    Countries::Instance()->SelectCountry("kenya", false);
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.code, "KE");
    EXPECT_EQ(Ranking::CountryScore.points, 0u);
    EXPECT_EQ(Ranking::CountryScore.level(), 1);
    EXPECT_EQ(Ranking::CountryScore.nextObjective(), Ranking::CountryScore.threshold1);

    // A new data folder starts at 0, so 57 is both the score sent and the total expected back.
    m_ranking->SendScore(57);
    ASSERT_TRUE(StepUntilReal([this] { return m_ranking->CountryScoresAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.points, 57u);
    ASSERT_EQ(m_ranking->CountryScores.size(), 34u);
    EXPECT_EQ(m_ranking->CountryScores.front().code, "KE");
    EXPECT_EQ(Logged("Starting PutScore request"), 1);

    m_ranking->SendScore(3);  // totals add up on the server
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.points, 60u);
}

}  // namespace
