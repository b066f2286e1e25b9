// What the round's card is made of, gathered from a real round of the "Game" scene.
#include <string>

#include "GameTest.h"
#include "countries/Ranking.h"
#include "gameplay/RoundCardFacts.h"
#include "platform/services/Preferences.h"

// Plays one close tap, one looser tap and an untouched landing, then gathers the card's facts from
// the GameState of the finished round.
TEST_F(GameTest, TheCardHoldsTheRoundTheCountryInItsKitAndNoPointsWhileOffline) {
    Engine::Preferences::Store().SetString("selectedCountry", "kenya");
    Engine::Preferences::Store().SetInt("bestScore", 40);
    LoadGame();
    SkipCountdown();
    PlayMove(0.3f);
    PlayMove(2.0f);
    StepUntilLanding();
    // The game-over screen follows the miss after a delay, so the round is not over at the landing
    // itself.
    StepSeconds(1);
    ASSERT_TRUE(State().IsGameOver());
    const RoundCardFacts facts = GatherRoundCardFacts(State());
    // The tap within 0.3 is a Perfect for 3 and the one within 2.0 a Good for 2.
    EXPECT_EQ(facts.score, 5u);
    EXPECT_EQ(facts.bestScore, 40u);
    ASSERT_TRUE(facts.flag && facts.character);
    EXPECT_NE(facts.flag->file.find("kenya"), std::string::npos) << facts.flag->file;
    EXPECT_NE(facts.character->file.find("kenya"), std::string::npos) << "in the kit: " << facts.character->file;
    ASSERT_EQ(facts.kitColours.size(), 4u);
    EXPECT_FALSE(facts.kitColours[0] == facts.kitColours[1]) << "shirt and shorts differ";
    EXPECT_EQ(facts.countryPoints.has_value(), Ranking::CountryScoreAvailable);
    EXPECT_FALSE(facts.countryName.empty());
}
