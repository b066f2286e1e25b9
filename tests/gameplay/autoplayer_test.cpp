// The demo player, on the real scenes from the main menu on.
#include <algorithm>

#include "gameplay/AutoPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace {

class AutoPlayerTest : public EngineTest {
protected:
    // Frames until the player asks to quit, or -1.
    int RunUntilQuit(int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (Engine::Application::Current().QuitRequested()) return frame;
            Step();
        }
        return -1;
    }
};

}  // namespace

TEST_F(AutoPlayerTest, PlaysTheRoundsMostlyPerfectStoresTheBestAndQuits) {
    RegisterScenes();
    Engine::World::Current().LoadSceneNow("MainMenu");
    AutoPlayer::Start(2);
    ASSERT_GT(RunUntilQuit(60 * 60 * 6), 0);
    AutoPlayer* player = Engine::World::Current().FindFirstObjectOfType<AutoPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Rounds().size(), 2u);
    std::uint32_t best = 0;
    for (const AutoPlayer::RoundSummary& round : player->Rounds()) {
        EXPECT_GE(round.touches, std::uint32_t(AutoPlayer::kMinTouches));
        EXPECT_LE(round.touches, std::uint32_t(AutoPlayer::kMaxTouches));
        EXPECT_GE(round.perfects * 10, round.touches * 8);
        EXPECT_LE(round.score, 3 * round.touches);
        best = std::max(best, round.score);
    }
    EXPECT_EQ(Engine::Preferences::Store().GetInt("bestScore"), int(best));
    // The summary goes to the log at the quit notification (sent here to the player
    // alone: a real quit would shut every manager down for the rest of the process).
    player->OnApplicationQuit();
    EXPECT_EQ(Logged("AutoPlayer round 1: touches "), 1);
    EXPECT_EQ(Logged("AutoPlayer round 2: touches "), 1);
}
